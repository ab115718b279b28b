#pragma once

namespace vornet {

// The player's options and choices that the audio services read: the music and sound-effect
// switches, the player's gender and the language of the voiced lines. They belong to the global
// options of SaveData.
// SEAM(SaveData): SaveData is not in the build yet. When it lands, BgmManager and SoundMgr read
// SaveData::bBgmOffFlag, bSeOffFlag, GenderNo and LanguageNo instead, and this struct goes.
struct AudioOptions {
    static inline bool bBgmOffFlag = false;
    static inline bool bSeOffFlag = false;
    static inline int GenderNo = 0;    // 0 female, 1 male
    static inline int LanguageNo = 1;  // 0 Japanese, 1 Chinese, 2 English

    static void ResetForProcessStart() {
        bBgmOffFlag = false;
        bSeOffFlag = false;
        GenderNo = 0;
        LanguageNo = 1;
    }
};

}  // namespace vornet
