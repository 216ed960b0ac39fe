/*
 * Keeps the dog's animation, sound and slot names in one place. The tables returned by reference
 * are built on first use and then shared for the rest of the program, while allAnimations and
 * markSlots assemble a new vector on each call. soundKeyFor searches the sound table, and
 * allAnimations joins that table's names with the controller's and the screens' lists, so a name
 * added to any of the three appears there too.
 */
#include "game/dog/DogNames.h"

#include <algorithm>

#include "game/frame/PZStdHelp.h"

namespace DogNames {

// Keys cannot be derived from the animation names: close_light shares its key with chi01, kaideng
// uses a Parlor key and tuozhuai2 maps to Action_Struggle. A new animation with a sound therefore
// needs its own row.
const std::vector<DogSoundName>& soundTable() {
    static const std::vector<DogSoundName> table = {
        {"beida", "Action_BeiDa"},
        {"chi01", "Action_Chi01"},
        {"chinai", "Action_ChiNai"},
        {"close_light", "Action_Chi01"},
        {"dage", "Action_DaGe"},
        {"daziji", "Action_DaZiJi"},
        {"dianji", "Action_DianJi"},
        {"duzie", "Action_DuZiE"},
        {"emeng", "Action_Emeng"},
        {"ganou", "Action_GanOu"},
        {"guandeng", "Action_GuanDeng"},
        {"heyinliao", "Action_HeYinLiao"},
        {"houjiao", "Action_HouJiao"},
        {"jingxi", "Action_JingXi"},
        {"jingxia01", "Action_JingXia01"},
        {"jingxia02", "Action_JingXia02"},
        {"jingxia03", "Action_JingXia03"},
        {"kaideng", "Parlor_Open_Bulb"},
        {"kanbaozhi", "Action_KanBaoZhi"},
        {"kanbaozhi2", "Action_KanBaoZhi2"},
        {"ku01", "Action_Ku01"},
        {"ku02", "Action_Ku02"},
        {"ku03", "Action_Ku03"},
        {"manyi", "Action_ManYi"},
        {"qiangshui", "Action_QiangShui"},
        {"shuaya", "Action_ShuYa"},
        {"shuaya_tushui", "Action_ShuaYa_TuShui"},
        {"shuijiao", "Action_ShuiJiao"},
        {"shuijiao_shuomenghua", "Action_ShuiJiao_ShuoMengHua"},
        {"stand", "Action_Stand"},
        {"teng01", "Action_Teng01"},
        {"teng02", "Action_Teng02"},
        {"tianping", "Action_TianPing"},
        {"tiaowu01", "Action_TiaoWu01"},
        {"tiaowu02", "Action_TiaoWu02"},
        {"tiaowu03", "Action_TiaoWu03"},
        {"tuozhuai1", "Action_Filed"},
        {"tuozhuai2", "Action_Struggle"},
        {"tupaomo", "Action_TuPaoMo"},
        {"tushui", "Action_TuShui"},
        {"wunai01", "Action_WuNai01"},
        {"wunai02", "Action_WuNai02"},
        {"wunai03", "Action_WuNai03"},
        {"xiao01", "Action_Xiao01"},
        {"xiao02", "Action_Xiao02"},
        {"yaotou_buchi", "Action_YaoTou_BuChi"},
        {"yun", "Action_Yun"},
        {"nu01", "Action_Nu01"},
    };
    return table;
}

const char* soundKeyFor(const std::string& animation) {
    // A linear scan for an exact, case-sensitive match, where the first row wins. Names without a
    // row, such as niaoji or xizao, fall through to the return below.
    for (const DogSoundName& row : soundTable())
        if (animation == row.animation) return row.soundKey;
    return "";
}

const std::vector<std::string>& controllerAnimations() {
    static const std::vector<std::string> names = {
        // defaults, by need
        "stand", "niaoji", "ganou", "jie", "tili", "ku01",
        // idle escalation
        "dianji", "wunai01", "wunai02", "wunai03", "ku02", "ku03", "tianping",
        // head taps
        "manyi", "xiao01", "xiao02", "beida", "daziji", "yun", "yaotou_buchi",
        // body taps
        "tiaowu01", "tiaowu02", "tiaowu03", "nu01", "houjiao",
        // the greeting whose end is announced
        "dazhaohu"};
    return names;
}

// Some names are also in the controller's list, such as dazhaohu, ganou and xiao01. Each list
// stands complete by itself, and allAnimations removes the repeats.
const std::vector<std::string>& screenAnimations() {
    static const std::vector<std::string> names = {
        "dazhaohu",  "xizao",         "chi01",      "heyinliao", "dage",
        "duzie",     "close_light",   "kaideng",    "shuijiao",  "shuijiao_shuomenghua",
        "jingxia01", "jingxia02",     "jingxia03",  "kanbaozhi", "kanbaozhi2",
        "shuaya",    "shuaya_tushui", "teng01",     "teng02",    "tuozhuai1",
        "tuozhuai2", "xiao01",        "daziji",     "ganou",     "tiaowu01",
        "tiaowu02",  "tiaowu03",      "xuanguan01", "xuanguan02"};
    return names;
}

std::vector<std::string> allAnimations() {
    // A copy, because the shared static list must not be changed by the appending and sorting
    // below.
    std::vector<std::string> all = controllerAnimations();
    all.insert(all.end(), screenAnimations().begin(), screenAnimations().end());
    for (const DogSoundName& row : soundTable()) all.push_back(row.animation);
    // std::unique drops only neighbouring equals, so the sort has to come first. ganou, for one,
    // stands in all three sources and is left once. The result is in alphabetical order, not in
    // the order of the sources.
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return all;
}

// Pairs each slot with the attachment it shows. Both kinds of shoe have a left and a right slot
// that share one attachment, so the eight rows use six attachment constants.
const std::vector<DogSlotName>& outfitSlots() {
    static const std::vector<DogSlotName> slots = {
        {kMaoZiSlot, kMaoZiAttachment},   {kWoShiMaoZiSlot, kWoShiMaoZiAttachment},
        {kNaiZuiSlot, kNaiZuiAttachment}, {kYiFuSlot, kYiFuAttachment},
        {kXieZi1Left, kXieZi1Attachment}, {kXieZi1Right, kXieZi1Attachment},
        {kXieZi2Left, kXieZi2Attachment}, {kXieZi2Right, kXieZi2Attachment},
    };
    return slots;
}

std::vector<std::string> markSlots() {
    std::vector<std::string> slots;
    // Numbering starts at 1 and includes the count: a count of 3 yields the names numbered 1, 2
    // and 3, and a count of 0 yields none. Each format is filled with a single int, so it must
    // have exactly one matching placeholder.
    auto add = [&](const char* format, int count) {
        for (int n = 1; n <= count; ++n) slots.push_back(PZStdHelp::makeString(format, n));
    };
    // The four kinds follow one another in this order, each with its own numbering from 1.
    add(kCiFormat, kCiCount);
    add(kShangBaFormat, kShangBaCount);
    add(kShangKouFormat, kShangKouCount);
    add(kWuGouFormat, kWuGouCount);
    return slots;
}

}  // namespace DogNames
