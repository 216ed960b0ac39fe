"""Art of the notice, coming-soon, settings, info, video-gift and rating dialogs:
the sheets Images/Notice and Images/Gift, the switch track and rate button of
Images/Setting, the lock and level tag of Images/Info, and the parts of the two
entrance skeletons (Spine/JiangLi, Spine/Rate). docs/dialogs.md lists them.

    python3 assets/artgen/make_dialog_art.py
"""

import math
import os

import toyobjects as o
from toykit import (BLUE, CREAM, CREAM_EDGE, GEM, GOLD, GREEN, HUNGER, MOOD, OUTLINE, RED, Svg,
                    dark, light, repo_path)


def frame(sheet, name, svg):
    svg.save(repo_path("assets", "sheets", sheet, name + ".svg"))


def part(skeleton, name, svg):
    svg.save(repo_path("assets", "spine", skeleton, "parts", name + ".svg"))


def ribbon(sheet, name, words, colour, width=400, size=36):
    """A title ribbon like the other dialogs' (folded tails, glossy band, white words)."""
    s = Svg(width, 90)
    c = width / 2
    for flip in (1, -1):
        cx = c - flip * (c - 30)
        s.path("M%g 30 L%g 30 L%g 52 L%g 76 L%g 76 Z" % (
            cx + flip * 30, cx - flip * 26, cx - flip * 14, cx - flip * 26, cx + flip * 30),
            fill=s.ball(dark(colour, 0.12)), sw=4)
    s.rect(36, 10, width - 72, 60, 20, fill=s.ball(colour, 0.3, 0.2, 1.0), sw=4)
    s.gloss("M56 22 L%g 22" % (c + 20), width=6, alpha=0.5)
    s.text(c, 54, words, size, sw=8)
    frame(sheet, name, s)


def pill_button(sheet, name, colour, words, icon=None, width=240, words_x=None, size=38):
    s = Svg(width, 104)
    s.button_pill(6, 6, width - 12, 84, colour)
    if icon:
        icon(s)
    s.text(words_x if words_x is not None else width / 2, 62, words, size, sw=8)
    frame(sheet, name, s)


# ---------------------------------------------------------------- Notice
def notice():
    ribbon("Notice", "tishi_biaoti_jijiang", "Coming Soon!", HUNGER)
    ribbon("Notice", "tishi_biaoti", "Psst!", BLUE, width=300)

    # A kennel being built: half a roof, a ladder, a cone and a striped barrier.
    s = Svg(320, 230)
    s.shadow_ellipse(160, 214, 146, 12, 0.16)
    wood, wood_dark = "#E0A060", "#B97A45"
    s.rect(78, 96, 150, 116, 10, fill=s.ball(wood, 0.3, 0.2, 1.0), sw=4)       # walls
    for y in (124, 152, 180):
        s.path("M82 %g L224 %g" % (y, y), stroke=dark(wood, 0.25), sw=3, extra='opacity="0.6"')
    s.path("M122 212 Q122 150 153 150 Q184 150 184 212 Z", fill=s.ball("#5B3A29"), sw=4)  # door
    s.path("M60 104 L153 34 L174 50", fill=None, stroke=OUTLINE, sw=4)
    s.path("M60 104 L153 34 L170 47 L88 108 Z", fill=s.ball(RED, 0.3, 0.2, 1.0), sw=4)  # roof
    s.path("M164 44 L240 100", stroke=OUTLINE, sw=11)                       # bare rafter
    s.path("M164 44 L240 100", stroke=wood_dark, sw=5)
    s.rect(136, 62, 34, 18, 6, fill=s.ball("#FFF1DC"), sw=3)                  # name plate
    s.path("M144 71 L162 71", stroke=OUTLINE, sw=3, extra='opacity="0.5"')
    # ladder leaning on the right
    s.path("M236 212 L262 70 M264 212 L288 76", stroke=OUTLINE, sw=9)
    s.path("M236 212 L262 70 M264 212 L288 76", stroke=wood, sw=4)
    for t in (0.2, 0.45, 0.7):
        x1, y1 = 236 + 26 * t, 212 - 142 * t
        x2, y2 = 264 + 24 * t, 212 - 136 * t
        s.path("M%g %g L%g %g" % (x1, y1, x2, y2), stroke=OUTLINE, sw=8)
        s.path("M%g %g L%g %g" % (x1, y1, x2, y2), stroke=wood, sw=3.5)
    # a traffic cone
    s.path("M28 206 L48 140 Q52 132 56 140 L76 206 Z", fill=s.ball(HUNGER, 0.3, 0.2, 1.0),
           sw=4)
    s.path("M38 178 L66 178 M43 160 L61 160", stroke="#FFFFFF", sw=7)
    s.rect(18, 200, 68, 14, 6, fill=s.ball(dark(HUNGER, 0.2)), sw=4)
    # a striped barrier with a paw sign
    s.rect(96, 188, 112, 22, 8, fill="#FFFFFF", sw=4)
    for x in (104, 132, 160, 188):
        s.path("M%g 208 L%g 190" % (x, x + 14), stroke=RED, sw=8)
    s.rect(96, 188, 112, 22, 8, fill="none", sw=4)
    # a hammer and sparkles
    s.path("M226 30 L262 66", stroke=OUTLINE, sw=11)
    s.path("M226 30 L262 66", stroke=wood, sw=5)
    s.rect(206, 14, 44, 22, 6, fill=s.ball("#9AA7B5"), sw=4, extra='transform="rotate(-45 228 25)"')
    s.sparkle(300, 30, 14, GOLD)
    s.sparkle(36, 70, 10, GOLD)
    s.sparkle(200, 90, 8, "#FFFFFF")
    frame("Notice", "tishi_gongdi", s)


# ---------------------------------------------------------------- Setting
def setting():
    # The switch track: "OFF" shows on the left when the knob sits right, "ON" on the
    # right when it sits left, so the free half always names the state.
    s = Svg(250, 88)
    s.rect(4, 10, 242, 70, 35, fill="#000", stroke=None, extra='opacity="0.18"')
    s.rect(4, 6, 242, 70, 35, fill=s.vgrad(dark(CREAM_EDGE, 0.28), CREAM_EDGE), sw=4)
    s.rect(12, 14, 226, 22, 11, fill="#FFFFFF", stroke=None, extra='opacity="0.25"')
    s.text(62, 54, "OFF", 26, fill="#FFFFFF", sw=7)
    s.text(190, 54, "ON", 28, fill=light(GREEN, 0.2), sw=7)
    frame("Setting", "shezhi_huadong_di", s)

    def star_icon(s):
        s.star(48, 50, 24, colour=GOLD, sw=4)
    pill_button("Setting", "shezhi_pingfen", MOOD, "Rate", star_icon, words_x=140)

    for name, colour in (("shezhi_hang", CREAM),):
        s = Svg(520, 120)
        s.tile(6, 6, 508, 104, colour=colour, r=24)
        frame("Setting", name, s)


# ---------------------------------------------------------------- Info
def info():
    s = Svg(120, 120)   # laid over an item that needs a higher level: a veil and a padlock
    s.rect(4, 4, 112, 112, 22, fill="#5B3A29", stroke=None, extra='opacity="0.3"')
    s.path("M72 66 L72 56 Q72 42 86 42 Q100 42 100 56 L100 66", stroke=OUTLINE, sw=10)
    s.path("M72 66 L72 56 Q72 42 86 42 Q100 42 100 56 L100 66", stroke="#C9D3DD", sw=4.5)
    s.rect(62, 62, 48, 40, 10, fill=s.ball(GOLD), sw=4)
    s.circle(86, 78, 5.5, fill=OUTLINE, stroke=None)
    s.path("M86 80 L86 92", stroke=OUTLINE, sw=4.5)
    frame("Info", "xinxi_suo", s)

    s = Svg(54, 36)     # "Lv" beside a cell's level number
    s.rect(2, 3, 50, 30, 12, fill=s.ball(BLUE, 0.3, 0.2, 1.0), sw=3)
    s.text(27, 26, "Lv", 22, sw=5)
    frame("Info", "xinxi_lv", s)

    s = Svg(170, 170)   # one item cell
    s.tile(8, 8, 154, 150, r=26)
    frame("Info", "xinxi_gezi", s)

    s = Svg(560, 250)   # one row: a cream shelf with a rim
    s.tile(6, 6, 548, 234, colour="#FFF3DF", r=28)
    frame("Info", "xinxi_hang", s)

    s = Svg(220, 130)   # the level badge of the header
    s.circle(110, 66, 58, fill="#000", stroke=None, extra='opacity="0.15" transform="translate(0 4)"')
    s.path(s.star_path(110, 66, 62, 50, 12, -90), fill=s.ball(GOLD), sw=4)
    s.circle(110, 66, 44, fill=s.ball(light(GOLD, 0.35)), sw=3.5)
    frame("Info", "xinxi_dengji", s)

    for name, draw in (("xinxi_tubiao_shiwu", o.bowl), ("xinxi_tubiao_wanju", o.ball),
                       ("xinxi_tubiao_yifu", o.shirt)):
        s = Svg(80, 80)
        s.circle(40, 40, 36, fill=s.ball("#FFFFFF"), sw=3.5)
        o.put(s, draw, 12, 12, 56)
        frame("Info", name, s)


# ---------------------------------------------------------------- Gift (video gift, rating)
def gift_sheet():
    ribbon("Gift", "shipin_biaoti", "Free Gift!", MOOD)
    ribbon("Gift", "pingfen_biaoti", "Rate Us!", GOLD)

    def play_icon(s):
        s.rect(26, 28, 58, 44, 10, fill=s.ball("#6FC8FF", 0.3, 0.2, 1.0), sw=4)
        s.path("M48 38 L48 62 L66 50 Z", fill="#FFFFFF", sw=3)
    pill_button("Gift", "anniu_kanshipin", GREEN, "Watch", play_icon, width=260, words_x=164)

    def star_icon(s):
        s.star(52, 50, 24, colour=GOLD, sw=4)
    pill_button("Gift", "anniu_pingfen", GOLD, "Rate", star_icon, words_x=146)
    pill_button("Gift", "anniu_shaohou", "#C9B79C", "Later")

    s = Svg(600, 600)   # the highlight behind the gift: soft pink-gold rays
    for k in range(18):
        a0, a1 = math.radians(k * 20 - 5), math.radians(k * 20 + 5)
        s.raw('<path d="M300 300 L%.1f %.1f L%.1f %.1f Z" fill="%s" opacity="0.5"/>'
              % (300 + 298 * math.cos(a0), 300 + 298 * math.sin(a0), 300 + 298 * math.cos(a1),
                 300 + 298 * math.sin(a1), "#FFE58A" if k % 2 else "#FFC2DA"))
    s.circle(300, 300, 298, fill=s.glow("#FFF8DA", 0.95), stroke=None)
    frame("Gift", "shipin_guang", s)


# ---------------------------------------------------------------- Spine/JiangLi
def jiangli():
    """A gift box on a little TV: the TV pops up, plays, and the box's lid flies off."""
    s = Svg(230, 190)   # the TV body
    s.rect(10, 14, 210, 150, 28, fill=s.ball(BLUE, 0.3, 0.2, 1.0), sw=4)
    s.rect(28, 30, 174, 118, 18, fill=s.vgrad("#BFEFFF", "#6FC8FF"), sw=4)
    s.path("M40 44 L78 44 L46 80 Z", fill="#FFFFFF", stroke=None, extra='opacity="0.45"')
    s.path("M70 176 L90 160 M160 176 L140 160", stroke=OUTLINE, sw=8)
    s.rect(60, 168, 110, 16, 8, fill=s.ball(dark(BLUE, 0.2)), sw=4)
    part("JiangLi", "tv", s)

    s = Svg(80, 80)     # the play sign on the screen
    s.circle(40, 40, 34, fill=s.ball("#FFFFFF"), sw=4)
    s.path("M32 24 L32 56 L58 40 Z", fill=s.ball(RED), sw=3.5)
    part("JiangLi", "play", s)

    s = Svg(90, 60)     # the antennas
    s.path("M45 56 L14 10 M45 56 L76 10", stroke=OUTLINE, sw=7)
    s.circle(14, 10, 8, fill=s.ball(RED), sw=3.5)
    s.circle(76, 10, 8, fill=s.ball(GOLD), sw=3.5)
    part("JiangLi", "antenna", s)

    s = Svg(150, 112)   # the gift box
    s.rect(8, 8, 134, 98, 16, fill=s.ball(MOOD, 0.3, 0.2, 1.0), sw=4)
    s.rect(62, 8, 26, 98, 4, fill=s.ball(GOLD), sw=3.5)
    s.gloss("M22 28 L22 80", width=6, alpha=0.5)
    part("JiangLi", "box", s)

    s = Svg(166, 48)    # its lid
    s.rect(6, 8, 154, 34, 12, fill=s.ball(MOOD, 0.3, 0.2, 1.0), sw=4)
    s.rect(68, 8, 30, 34, 4, fill=s.ball(GOLD), sw=3.5)
    part("JiangLi", "lid", s)

    s = Svg(110, 70)    # the bow
    s.path("M55 52 Q20 68 9 42 Q4 16 29 16 Q48 18 55 48 Z", fill=s.ball(GOLD), sw=4)
    s.path("M55 52 Q90 68 101 42 Q106 16 81 16 Q62 18 55 48 Z", fill=s.ball(GOLD), sw=4)
    s.circle(55, 50, 12, fill=s.ball(GOLD), sw=4)
    part("JiangLi", "bow", s)

    for name, draw in (("coin", lambda s: s.coin(30, 30, 24, sw=3.5)),
                       ("gem", lambda s: s.gem(30, 32, 24, sw=3.5))):
        s = Svg(60, 60)
        draw(s)
        part("JiangLi", name, s)

    s = Svg(44, 44)
    s.sparkle(22, 22, 21)
    part("JiangLi", "sparkle", s)

    s = Svg(200, 30)
    s.ellipse(100, 15, 92, 11, fill="#000", stroke=None, extra='opacity="0.16"')
    part("JiangLi", "shadow", s)


# ---------------------------------------------------------------- Spine/Rate
def pingfen():
    """The puppy hugging a heart under five stars that pop in one by one."""
    face = repo_path("assets", "sheets", "Common", "yindao_touxiang.svg")
    os.makedirs(repo_path("assets", "spine", "Rate", "parts"), exist_ok=True)
    with open(face) as f:
        text = f.read()
    with open(repo_path("assets", "spine", "Rate", "parts", "face.svg"), "w") as f:
        f.write(text)

    s = Svg(120, 110)   # the heart it holds
    s.path("M60 100 Q8 66 10 36 Q12 10 36 10 Q52 10 60 28 Q68 10 84 10 Q108 10 110 36 "
           "Q112 66 60 100 Z", fill=s.ball(MOOD, 0.3, 0.25, 1.0), sw=4)
    s.gloss("M26 32 Q30 20 42 20", width=6, alpha=0.8)
    part("Rate", "heart", s)

    s = Svg(60, 50)     # a paw over the heart
    s.ellipse(30, 28, 24, 18, fill=s.ball("#F4C48A"), sw=4)
    for x in (18, 30, 42):
        s.path("M%g 34 L%g 42" % (x, x), stroke=OUTLINE, sw=3, extra='opacity="0.5"')
    part("Rate", "paw", s)

    s = Svg(80, 80)
    s.star(40, 42, 35, sw=4)
    s.gloss("M26 34 L34 26", width=5, alpha=0.8)
    part("Rate", "star", s)

    s = Svg(44, 44)
    s.sparkle(22, 22, 21)
    part("Rate", "sparkle", s)

    s = Svg(180, 30)
    s.ellipse(90, 15, 82, 11, fill="#000", stroke=None, extra='opacity="0.16"')
    part("Rate", "shadow", s)


if __name__ == "__main__":
    notice()
    setting()
    info()
    gift_sheet()
    jiangli()
    pingfen()
