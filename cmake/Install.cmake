# Where the game's files go, in the build tree and in an installed copy. The game finds its
# assets at run time (engine/platform/Assets.h: next to the executable, or in
# ../share/vornet/assets from it); nothing about the source or build folder is compiled in.

# The build tree runs in place: build/PRESET/assets is a link to the source assets.
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/assets ${CMAKE_BINARY_DIR}/assets SYMBOLIC)

# `cmake --install build/PRESET --prefix DIR` lays out a runnable copy:
#   DIR/bin/vornet
#   DIR/share/vornet/assets/...            the source assets and the generated ones
#   DIR/share/vornet/assets/fonts/...      the Debian package's CJK font, so text never needs
#                                          the system's font folders
#   DIR/share/vornet/assets/asset-index.txt  every asset file, for platforms that cannot list
install(TARGETS vornet RUNTIME DESTINATION bin)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION share/vornet/assets)
# The generated characters (models, clips, controllers) join the assets in an installed copy.
install(DIRECTORY ${VORNET_GENERATED_ASSET_DIR}/ DESTINATION share/vornet/assets)
find_file(VORNET_CJK_FONT wqy-microhei.ttc PATHS /usr/share/fonts/truetype/wqy NO_DEFAULT_PATH)
if(VORNET_CJK_FONT)
  install(FILES ${VORNET_CJK_FONT} DESTINATION share/vornet/assets/fonts)
else()
  message(WARNING "fonts-wqy-microhei is not installed: an installed copy uses the system's fonts")
endif()
install(CODE "execute_process(COMMAND \${CMAKE_COMMAND}
    -DROOT=\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/vornet/assets
    -P ${CMAKE_SOURCE_DIR}/cmake/WriteAssetIndex.cmake COMMAND_ERROR_IS_FATAL ANY)")
