# Writes ROOT/asset-index.txt: every file under ROOT, one path relative to ROOT a line, sorted.
# The asset layer lists folders from it where the platform cannot list (inside a package).
file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/*)
list(REMOVE_ITEM files asset-index.txt)
list(SORT files)
list(JOIN files "\n" text)
file(WRITE ${ROOT}/asset-index.txt "${text}\n")
