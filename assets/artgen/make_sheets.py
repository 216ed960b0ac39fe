"""Sheets of the loading, title and hub screens, the guide and the dialogs:
Images/Login, Images/HuWai, Images/Common, Images/DailyCheckIn, Images/DailyTask,
Images/GetCoin, Images/Info and Images/Setting (docs/art-screens.md lists the frames).

    python3 assets/artgen/make_sheets.py
"""

import math

import toyobjects as o
from toykit import (BLUE, CREAM, CREAM_EDGE, GEM, GOLD, GREEN, HEALTH, HUNGER, HYGIENE, MOOD,
                    OUTLINE, RED, Svg, dark, light, repo_path)


def frame(sheet, name, svg):
    svg.save(repo_path("assets", "sheets", sheet, name + ".svg"))


def round_button(sheet, name, colour, draw, size=112, inner=60):
    s = Svg(size, size)
    c = size / 2
    s.button_round(c, c - 3, c - 6, colour)
    o.put(s, draw, c - inner / 2, c - 3 - inner / 2, inner)
    frame(sheet, name, s)


def title_ribbon(sheet, name, words, colour="#FF7B7B"):
    s = Svg(360, 90)
    for flip in (1, -1):
        cx = 180 - flip * 150
        s.path("M%g 30 L%g 30 L%g 52 L%g 76 L%g 76 Z" % (
            cx + flip * 30, cx - flip * 26, cx - flip * 14, cx - flip * 26, cx + flip * 30),
            fill=s.ball(dark(colour, 0.12)), sw=4)
    s.rect(36, 10, 288, 60, 20, fill=s.ball(colour, 0.3, 0.2, 1.0), sw=4)
    s.gloss("M56 22 L200 22", width=6, alpha=0.5)
    s.text(180, 54, words, 36, sw=8)
    frame(sheet, name, s)


def bar(sheet, name_track, name_fill, w, h, fill_w, fill_h, track=CREAM_EDGE):
    s = Svg(w, h)
    s.rect(2, 3, w - 4, h - 4, (h - 4) / 2, fill="#000", stroke=None, extra='opacity="0.15"')
    s.rect(2, 2, w - 4, h - 5, (h - 5) / 2, fill=s.vgrad(dark(track, 0.25), dark(track, 0.1)),
           sw=4)
    frame(sheet, name_track, s)
    s = Svg(fill_w, fill_h)
    s.rect(0, 0, fill_w, fill_h, fill_h / 2, fill=s.vgrad("#FFFFFF", "#E6E6E6"), stroke=None)
    s.rect(fill_h / 2, fill_h * 0.18, fill_w - fill_h, fill_h * 0.22, fill_h * 0.11,
           fill="#FFFFFF", stroke=None)
    frame(sheet, name_fill, s)


# ---------------------------------------------------------------- Login
def login():
    round_button("Login", "denglu_qiandao", GOLD, o.calendar)
    round_button("Login", "denglu_shezhi", BLUE, o.gear)
    round_button("Login", "denglu_mianfeijinbi", GREEN, o.coins)
    round_button("Login", "denglu_gengduo", MOOD, o.squares, inner=54)

    s = Svg(160, 160)
    for k in range(10):
        a0, a1 = math.radians(k * 36 - 8), math.radians(k * 36 + 8)
        s.raw('<path d="M80 80 L%.1f %.1f L%.1f %.1f Z" fill="#FFF3B0" opacity="0.75"/>'
              % (80 + 78 * math.cos(a0), 80 + 78 * math.sin(a0), 80 + 78 * math.cos(a1),
                 80 + 78 * math.sin(a1)))
    s.circle(80, 80, 78, fill=s.glow("#FFF6C8", 0.9), stroke=None)
    frame("Login", "denglu_guangxiao", s)

    s = Svg(40, 40)
    s.circle(20, 20, 16, fill=s.ball(RED), sw=3.5)
    s.text(20, 28, "!", 22, sw=0.01, stroke="none")
    frame("Login", "denglu_hongdian", s)

    s = Svg(28, 28)
    s.circle(14, 14, 10, fill=s.ball(GOLD), sw=3)
    s.circle(11, 11, 3, fill="#FFFFFF", stroke=None, extra='opacity="0.8"')
    frame("Login", "loading_dian", s)
    s = Svg(28, 28)
    s.circle(14, 14, 10, fill=dark(CREAM_EDGE, 0.15), sw=3, extra='opacity="0.8"')
    frame("Login", "loading_dian_di", s)

    s = Svg(420, 44)
    s.rect(2, 4, 416, 38, 19, fill="#000", stroke=None, extra='opacity="0.18"')
    s.rect(2, 2, 416, 38, 19, fill=s.vgrad(dark(CREAM_EDGE, 0.2), CREAM_EDGE), sw=4)
    frame("Login", "loading_jindutiao_di", s)
    s = Svg(408, 30)
    s.rect(0, 0, 408, 30, 15, fill=s.vgrad(light(GOLD, 0.3), HUNGER), stroke=None)
    s.rect(14, 5, 380, 7, 3.5, fill="#FFFFFF", stroke=None, extra='opacity="0.6"')
    frame("Login", "loading_jindutiao", s)


# ---------------------------------------------------------------- HuWai
def room_window(name, wall, draw, label_colour):
    s = Svg(170, 150)
    s.rect(6, 10, 158, 134, 22, fill="#000", stroke=None, extra='opacity="0.18"')
    s.rect(6, 6, 158, 134, 22, fill=s.ball("#FFFFFF", 0.3, 0.2, 1.0), sw=4)  # the frame
    s.rect(18, 18, 134, 110, 14, fill=s.vgrad(light(wall, 0.3), wall), sw=3.5)
    s.rect(18, 100, 134, 28, 0, fill=dark(wall, 0.1), stroke=None, extra='opacity="0.6"')
    s.rect(18, 18, 134, 110, 14, fill="none", sw=3.5)
    o.put(s, draw, 40, 28, 92)
    # a glass gleam and the sill
    s.path("M30 34 L52 34 L34 60 Z", fill="#FFFFFF", stroke=None, extra='opacity="0.45"')
    s.rect(0, 128, 170, 18, 9, fill=s.ball(label_colour), sw=4)
    frame("HuWai", name, s)


def huwai():
    for name, flip in (("huwai_jiantou_zuo", -1), ("huwai_jiantou_you", 1)):
        s = Svg(96, 110)
        s.raw('<g transform="translate(%g 0) scale(%g 1)">' % (96 if flip < 0 else 0, flip))
        s.path("M22 16 Q14 10 14 22 L14 88 Q14 100 24 92 L82 60 Q90 55 82 50 Z",
               fill="#000", stroke=None, extra='opacity="0.18" transform="translate(0 4)"')
        s.path("M22 16 Q14 10 14 22 L14 88 Q14 100 24 92 L82 60 Q90 55 82 50 Z",
               fill=s.ball(GOLD, 0.3, 0.25, 1.0), sw=4)
        s.gloss("M24 30 L24 58", width=7, alpha=0.7)
        s.raw("</g>")
        frame("HuWai", name, s)

    room_window("huwai_fangjian_woshi", "#E9DDFF", o.bed, GEM)
    room_window("huwai_fangjian_keting", "#E6F0FF", o.sofa, BLUE)
    room_window("huwai_fangjian_canting", "#FFE6C7", o.table_bowl, HUNGER)
    room_window("huwai_fangjian_huanyijian", "#FFE3EF", o.wardrobe, MOOD)
    room_window("huwai_fangjian_weishengjian", "#D9F4F7", o.tub, HYGIENE)

    # the pet hospital
    s = Svg(330, 360)
    s.shadow_ellipse(165, 346, 150, 12, 0.18)
    s.rect(30, 90, 270, 252, 20, fill=s.ball("#FFFFFF", 0.3, 0.2, 1.0), sw=4)
    s.path("M16 104 Q14 70 50 66 L280 66 Q316 70 314 104 Z", fill=s.ball("#7BD389"), sw=4)
    s.rect(120, 6, 90, 80, 18, fill=s.ball("#FFFFFF"), sw=4)
    o.put(s, o.cross, 135, 16, 60, 0, HEALTH)
    for x in (52, 226):
        s.rect(x, 130, 52, 52, 12, fill=s.ball("#D9F4F7"), sw=4)
        s.path("M%g 130 L%g 182 M%g 156 L%g 156" % (x + 26, x + 26, x, x + 52), stroke=OUTLINE,
               sw=3)
    s.rect(112, 214, 106, 128, 30, fill=s.ball("#BFE6FF", 0.3, 0.2, 1.0), sw=4)
    s.path("M165 216 L165 342", stroke=OUTLINE, sw=3.5)
    s.rect(60, 206, 40, 12, 6, fill=s.ball(GREEN), sw=3)
    s.rect(230, 206, 40, 12, 6, fill=s.ball(GREEN), sw=3)
    s.circle(70, 292, 22, fill=s.ball(GREEN), sw=4)
    s.circle(260, 292, 22, fill=s.ball(GREEN), sw=4)
    frame("HuWai", "huwai_yiyuan", s)

    # minigame arcade icon
    s = Svg(150, 150)
    s.button_round(75, 72, 66, "#FF9F43")
    o.put(s, o.gamepad, 30, 30, 90)
    s.star(118, 28, 16, sw=3)
    frame("HuWai", "huwai_xiaoyouxi", s)

    # fish pond
    s = Svg(300, 200)
    s.ellipse(150, 118, 140, 72, fill=s.ball("#C9B79C"), sw=4)
    s.ellipse(150, 112, 122, 58, fill=s.vgrad("#9FE0F5", "#45C7E0"), sw=4)
    s.path("M70 100 Q100 90 130 100 M170 130 Q200 120 230 130", stroke="#FFFFFF", sw=4,
           extra='opacity="0.7"')
    o.put(s, o.fish, 110, 86, 60, 0, "#FF9F43")
    for (x, y) in ((28, 150), (270, 160), (250, 60)):
        s.circle(x, y, 16, fill=s.ball("#9C8F7E"), sw=4)
    s.ellipse(60, 74, 22, 12, fill=s.ball("#7CC474"), sw=3)
    frame("HuWai", "huwai_yuchi", s)

    # farm barn
    s = Svg(300, 260)
    s.shadow_ellipse(150, 248, 140, 10, 0.18)
    s.rect(40, 100, 220, 144, 12, fill=s.ball("#E86A5A", 0.3, 0.2, 1.0), sw=4)
    s.path("M24 110 L150 24 L276 110 Z", fill=s.ball("#C9503F"), sw=4)
    s.path("M150 44 L150 50", stroke=OUTLINE, sw=3)
    s.circle(150, 74, 16, fill=s.ball("#FFF1DC"), sw=4)
    s.rect(104, 150, 92, 94, 8, fill=s.ball("#FFF1DC"), sw=4)
    s.path("M104 150 L196 244 M196 150 L104 244", stroke="#E86A5A", sw=6)
    s.rect(104, 150, 92, 94, 8, fill="none", sw=4)
    frame("HuWai", "huwai_nongchang", s)

    s = Svg(180, 64)
    s.rect(6, 8, 168, 50, 16, fill=s.ball("#C98C66"), sw=4)
    s.text(90, 44, "Soon!", 30, sw=7)
    frame("HuWai", "huwai_jijiang", s)

    bar("HuWai", "huwai_jindutiao_di", "huwai_jindutiao", 170, 30, 162, 20)

    s = Svg(170, 52)
    s.rect(4, 6, 162, 42, 21, fill="#000", stroke=None, extra='opacity="0.18"')
    s.rect(4, 4, 162, 42, 21, fill=s.vgrad("#7A5440", "#5B3A29"), sw=3)
    s.gloss("M24 14 L90 14", width=4, alpha=0.3)
    frame("HuWai", "huwai_daojishi_di", s)

    s = Svg(110, 110)
    s.button_round(55, 52, 48, "#FF8FB8")
    s.rect(22, 32, 66, 48, 12, fill=s.ball("#6FC8FF", 0.3, 0.2, 1.0), sw=4)
    s.path("M48 44 L48 68 L68 56 Z", fill="#FFFFFF", sw=3.5)
    frame("HuWai", "huwai_shipin", s)


# ---------------------------------------------------------------- Common
def bubble_picture(name, draw, *args):
    s = Svg(90, 90)
    o.put(s, draw, 5, 5, 80, 0, *args)
    frame("Common", name, s)


def common():
    bubble_picture("ui_xuqiu_jie", o.bowl)
    bubble_picture("ui_xuqiu_matong", o.toilet)
    bubble_picture("ui_xuqiu_shuijiao", o.moon_zzz)
    bubble_picture("ui_xuqiu_wanju", o.ball)
    bubble_picture("ui_xuqiu_wanyouxi", o.gamepad)
    bubble_picture("ui_xuqiu_xizao", o.tub)
    bubble_picture("ui_xuqiu_yashua", o.toothbrush)
    bubble_picture("ui_xuqiu_yifu", o.shirt)
    bubble_picture("Ui_xuqiu_zhenguan", o.syringe)
    bubble_picture("yindao_dayazi", o.duck)
    bubble_picture("yindao_diaoyu", o.rod_fish)
    bubble_picture("yindao_zhaishuiguo", o.apple)
    bubble_picture("yindao_taikong", o.rocket)

    s = Svg(140, 150)
    s.circle(22, 138, 8, fill="#FFFFFF", sw=3.5)
    s.circle(36, 118, 12, fill="#FFFFFF", sw=3.5)
    s.circle(76, 66, 60, fill="#000", stroke=None, extra='opacity="0.15" transform="translate(0 4)"')
    s.circle(76, 66, 60, fill=s.ball("#FFFFFF", 0.35, 0.3, 1.0), sw=4)
    s.gloss("M36 50 Q40 28 60 18", width=6, alpha=0.9)
    frame("Common", "yindao_qipao", s)

    s = Svg(110, 120)
    o.put(s, o.hand, 4, 10, 106)
    frame("Common", "yindao_shou", s)

    s = Svg(160, 160)
    s.tile(6, 6, 148, 144, r=28)
    frame("Common", "yindao_kuang", s)

    s = Svg(150, 150)   # the puppy guide's face
    s.circle(75, 80, 64, fill="#000", stroke=None, extra='opacity="0.15" transform="translate(0 4)"')
    s.path("M30 40 Q10 50 14 92 Q20 110 34 96 Q40 70 44 48 Z", fill=s.ball("#8A5A33"), sw=4)
    s.path("M120 40 Q140 50 136 92 Q130 110 116 96 Q110 70 106 48 Z", fill=s.ball("#8A5A33"),
           sw=4)
    s.ellipse(75, 80, 56, 52, fill=s.ball("#F4C48A"), sw=4)
    s.ellipse(75, 104, 30, 20, fill="#FFF1DC", stroke=None)
    s.ellipse(54, 76, 9, 11, fill="#2B1A10", stroke=None)
    s.ellipse(96, 76, 9, 11, fill="#2B1A10", stroke=None)
    for x in (51, 93):
        s.circle(x, 72, 3.5, fill="#FFFFFF", stroke=None)
        s.circle(x + 6, 80, 1.8, fill="#FFFFFF", stroke=None)
    s.ellipse(75, 96, 10, 7, fill="#2B1A10", stroke=None)
    s.path("M64 106 Q75 116 86 106", stroke=OUTLINE, sw=3.5)
    s.path("M70 110 Q75 124 80 110 Z", fill="#FF7A8A", sw=2.5)
    s.ellipse(40, 98, 8, 5, fill="#FF9F9F", stroke=None, extra='opacity="0.6"')
    s.ellipse(110, 98, 8, 5, fill="#FF9F9F", stroke=None, extra='opacity="0.6"')
    frame("Common", "yindao_touxiang", s)

    s = Svg(96, 96)
    s.button_round(48, 46, 40, GREEN)
    s.path("M36 30 L62 46 L36 62", stroke="#FFFFFF", sw=10)
    s.path("M36 30 L62 46 L36 62", stroke=OUTLINE, sw=3, extra='opacity="0.0"')
    frame("Common", "yindao_next", s)

    s = Svg(600, 600)
    for k in range(16):
        a0, a1 = math.radians(k * 22.5 - 5), math.radians(k * 22.5 + 5)
        s.raw('<path d="M300 300 L%.1f %.1f L%.1f %.1f Z" fill="#FFE58A" opacity="0.55"/>'
              % (300 + 298 * math.cos(a0), 300 + 298 * math.sin(a0), 300 + 298 * math.cos(a1),
                 300 + 298 * math.sin(a1)))
    s.circle(300, 300, 298, fill=s.glow("#FFF8DA", 0.95), stroke=None)
    frame("Common", "tanchuang_guang", s)

    s = Svg(200, 200)
    s.rect(6, 12, 188, 182, 34, fill="#000", stroke=None, extra='opacity="0.18"')
    s.rect(6, 6, 188, 182, 34, fill=s.ball(GOLD, 0.3, 0.2, 1.0), sw=4)
    s.rect(18, 18, 164, 158, 24, fill=s.vgrad("#FFFDF7", CREAM), sw=3)
    s.rect(22, 22, 156, 150, 20, fill="none", stroke="#FFFFFF", sw=4, extra='opacity="0.9"')
    frame("Common", "tanchuang_di", s)

    s = Svg(96, 44)
    s.rect(4, 4, 88, 36, 18, fill=s.ball(RED, 0.3, 0.2, 1.0), sw=3.5)
    s.text(48, 31, "BONUS", 20, sw=5)
    frame("Common", "jiangli_bonus", s)

    s = Svg(150, 150)
    s.tile(6, 6, 138, 134, r=26)
    s.circle(75, 72, 50, fill=s.glow("#FFE58A", 0.6), stroke=None)
    frame("Common", "jiangli_dikuang", s)

    s = Svg(150, 150)
    s.tile(6, 6, 138, 134, r=26)
    frame("Common", "ui_tubiao_wupindiban", s)
    s = Svg(150, 150)
    s.tile(6, 6, 138, 134, colour="#FFF1B8", edge=GOLD, r=26)
    frame("Common", "ui_tubiao_wupindiban_2", s)

    s = Svg(240, 104)
    s.button_pill(6, 6, 228, 84, GREEN)
    # share: three linked dots, and the word
    s.path("M46 48 L72 32 M46 48 L72 64", stroke=OUTLINE, sw=9)
    s.path("M46 48 L72 32 M46 48 L72 64", stroke="#FFFFFF", sw=4)
    for (x, y) in ((44, 48), (72, 30), (72, 66)):
        s.circle(x, y, 10, fill="#FFFFFF", sw=3.5)
    s.text(152, 62, "Share", 38, sw=8)
    frame("Common", "anniu_fenxiang", s)

    s = Svg(240, 104)
    s.button_pill(6, 6, 228, 84, BLUE)
    s.path("M42 48 L58 64 L86 32", stroke=OUTLINE, sw=15)
    s.path("M42 48 L58 64 L86 32", stroke="#FFFFFF", sw=8)
    s.text(150, 62, "OK", 42, sw=8)
    frame("Common", "anniu_queding", s)


# ---------------------------------------------------------------- small dialog sheets
def dialogs():
    s = Svg(150, 180)
    s.tile(6, 6, 138, 164, colour="#FFF1B8", edge=GOLD, r=24)
    frame("DailyCheckIn", "ui_qitiandenglu_dikuang_01", s)
    s = Svg(150, 180)
    s.tile(6, 6, 138, 164, r=24)
    frame("DailyCheckIn", "ui_qitiandenglu_dikuang_02", s)
    s = Svg(110, 110)
    s.circle(55, 55, 40, fill=s.ball(GREEN), sw=4)
    s.path("M34 56 L50 72 L78 40", stroke="#FFFFFF", sw=10)
    frame("DailyCheckIn", "ui_qiandao_yiling", s)
    title_ribbon("DailyCheckIn", "ui_qiandao_biaoti", "Daily Gift")

    # The rest of the check-in and task sheets: make_daily_art.py.
    title_ribbon("DailyTask", "renwu_biaoti", "Tasks", BLUE)

    s = Svg(160, 120)
    for (x, y, r) in ((44, 86, 26), (82, 90, 28), (118, 84, 26), (62, 62, 26), (102, 60, 26),
                      (82, 38, 28)):
        s.coin(x, y, r, sw=3.5)
    frame("GetCoin", "jinbi_dui", s)
    title_ribbon("GetCoin", "jinbi_biaoti", "Gold", HUNGER)

    title_ribbon("Info", "xinxi_biaoti", "Info", BLUE)
    s = Svg(100, 100)
    s.circle(50, 50, 40, fill=s.ball(GOLD), sw=4)
    s.text(50, 68, "!", 52, sw=9)
    frame("Info", "xinxi_tanhao", s)

    def note(s):
        s.path("M36 74 L36 22 L76 14 L76 66", stroke=OUTLINE, sw=7)
        s.circle(28, 74, 11, fill=OUTLINE, stroke=None)
        s.circle(68, 66, 11, fill=OUTLINE, stroke=None)

    def speaker(s):
        s.path("M16 38 L32 38 L54 18 L54 82 L32 62 L16 62 Z", fill=OUTLINE, sw=4)
        s.path("M66 34 Q76 50 66 66 M76 24 Q92 50 76 76", stroke=OUTLINE, sw=6)

    for name, draw in (("yinyue", note), ("yinxiao", speaker)):
        for state, colour in (("kai", GREEN), ("guan", "#C9B79C")):
            s = Svg(110, 110)
            s.button_round(55, 52, 48, colour)
            o.put(s, draw, 25, 22, 60)
            if state == "guan":
                s.path("M24 22 L86 84", stroke=RED, sw=10)
                s.path("M24 22 L86 84", stroke=OUTLINE, sw=2.5, extra='opacity="0.6"')
            frame("Setting", "shezhi_%s_%s" % (name, state), s)
    title_ribbon("Setting", "shezhi_biaoti", "Settings", GEM)


if __name__ == "__main__":
    login()
    huwai()
    common()
    dialogs()
