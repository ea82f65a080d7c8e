#pragma once
// One authored skin record.
#include <string>

struct SkinInfo {
    int idSkin = 0;         // position in the skin list
    std::string skinImg;    // picture name
    std::string skinName;   // display name
    std::string animSkin;   // skeleton skin: position + 1 in two digits, "01" for the first
};
