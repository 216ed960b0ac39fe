"""Parts of the hub's and the celebration dialogs' skeletons: the online gift box
(Spine/OnLineGift), the random corner icon (Spine/Random4Icon), the victory ribbon
(Spine/DialogTip) and the two captions (Spine/Reward, Spine/LevelUp).

    python3 assets/artgen/make_hub_skeletons.py
"""

import math

from toykit import BLUE, GOLD, GREEN, MOOD, OUTLINE, RED, Svg, dark, light, repo_path


def part(skeleton, name, svg):
    svg.save(repo_path("assets", "spine", skeleton, "parts", name + ".svg"))


def rays(size, colour="#FFE58A", count=12, alpha=0.8):
    s = Svg(size, size)
    c = size / 2
    for k in range(count):
        a0 = math.radians(k * 360 / count - 7)
        a1 = math.radians(k * 360 / count + 7)
        r = c * 0.98
        s.raw('<path d="M%.1f %.1f L%.1f %.1f L%.1f %.1f Z" fill="%s" opacity="%g"/>'
              % (c, c, c + r * math.cos(a0), c + r * math.sin(a0), c + r * math.cos(a1),
                 c + r * math.sin(a1), colour, alpha))
    s.circle(c, c, c * 0.98, fill=s.glow("#FFF6D0", 0.95), stroke=None)
    return s


# ---------------------------------------------------------------- online gift
def gift():
    s = Svg(120, 96)   # the box without its lid
    s.rect(8, 8, 104, 84, 14, fill=s.ball(MOOD, 0.3, 0.2, 1.0), sw=4)
    s.rect(48, 8, 24, 84, 4, fill=s.ball(GOLD), sw=3.5)
    s.path("M14 20 L106 20", stroke=dark(MOOD, 0.25), sw=3, extra='opacity="0.5"')
    s.gloss("M20 34 L20 74", width=6, alpha=0.5)
    part("OnLineGift", "box", s)

    s = Svg(136, 50)   # the lid
    s.rect(6, 10, 124, 34, 12, fill=s.ball(MOOD, 0.3, 0.2, 1.0), sw=4)
    s.rect(54, 10, 28, 34, 4, fill=s.ball(GOLD), sw=3.5)
    s.gloss("M20 20 L46 20", width=6, alpha=0.6)
    part("OnLineGift", "lid", s)

    s = Svg(100, 64)   # the bow on the lid
    s.path("M50 48 Q18 62 8 38 Q4 14 26 14 Q44 16 50 44 Z", fill=s.ball(GOLD), sw=4)
    s.path("M50 48 Q82 62 92 38 Q96 14 74 14 Q56 16 50 44 Z", fill=s.ball(GOLD), sw=4)
    s.circle(50, 46, 11, fill=s.ball(GOLD), sw=4)
    s.gloss("M18 32 Q22 22 32 22", width=4, alpha=0.7)
    part("OnLineGift", "bow", s)

    part("OnLineGift", "rays", rays(220))

    s = Svg(140, 24)
    s.ellipse(70, 12, 64, 10, fill="#000", stroke=None, extra='opacity="0.16"')
    part("OnLineGift", "shadow", s)

    s = Svg(44, 44)
    s.sparkle(22, 22, 21)
    part("OnLineGift", "sparkle", s)

    s = Svg(48, 48)
    s.star(24, 25, 20, sw=3)
    part("OnLineGift", "star", s)


# ---------------------------------------------------------------- random corner icon
def random_icon():
    s = Svg(124, 124)   # minigames: a gamepad on a blue badge
    s.button_round(62, 60, 54, BLUE)
    s.rect(22, 42, 80, 46, 22, fill=s.ball("#FFFFFF", 0.3, 0.2, 1.0), sw=4)
    s.path("M40 56 L40 74 M31 65 L49 65", stroke=OUTLINE, sw=6)
    s.circle(78, 58, 6, fill=s.ball(RED), sw=3)
    s.circle(90, 70, 6, fill=s.ball(GREEN), sw=3)
    part("Random4Icon", "xiaoyouxi", s)

    s = Svg(124, 124)   # video gift: a little screen with a play sign and a bow
    s.button_round(62, 60, 54, "#FF8FB8")
    s.rect(24, 40, 76, 56, 14, fill=s.ball("#6FC8FF", 0.3, 0.2, 1.0), sw=4)
    s.path("M54 54 L54 82 L76 68 Z", fill="#FFFFFF", sw=3.5)
    s.path("M62 40 Q44 22 38 34 Q36 44 62 40 Q80 22 86 34 Q88 44 62 40 Z", fill=s.ball(GOLD),
           sw=3.5)
    part("Random4Icon", "liwuhe", s)

    s = Svg(40, 40)
    s.sparkle(20, 20, 19)
    part("Random4Icon", "sparkle", s)


# ---------------------------------------------------------------- victory ribbon
def victory():
    s = Svg(400, 130)
    coral = "#FF7B7B"
    # the folded tails behind the band
    for flip in (1, -1):
        cx = 200 - flip * 168
        s.path("M%g 50 L%g 50 L%g 80 L%g 110 L%g 110 Z" % (
            cx + flip * 40, cx - flip * 26, cx - flip * 12, cx - flip * 26, cx + flip * 40),
            fill=s.ball(dark(coral, 0.12)), sw=4)
        s.path("M%g 96 L%g 110 L%g 96 Z" % (cx + flip * 40, cx + flip * 40, cx + flip * 22),
               fill=dark(coral, 0.4), sw=3)
    # the band, gently arched
    s.path("M42 30 Q200 4 358 30 L358 96 Q200 70 42 96 Z",
           fill=s.vgrad(light(coral, 0.3), coral, [(0, light(coral, 0.35)), (0.6, coral),
                                                   (1, dark(coral, 0.12))]), sw=4)
    s.path("M58 40 Q200 16 342 40", stroke="#FFFFFF", sw=4, extra='opacity="0.55"')
    s.path("M58 86 Q200 62 342 86", stroke=dark(coral, 0.25), sw=3, extra='opacity="0.6"')
    part("DialogTip", "ribbon", s)

    s = Svg(96, 96)
    s.star(48, 50, 42, sw=4)
    s.gloss("M30 40 L40 30", width=6, alpha=0.8)
    part("DialogTip", "star_big", s)
    s = Svg(72, 72)
    s.star(36, 38, 31, sw=4)
    s.gloss("M22 30 L30 22", width=5, alpha=0.8)
    part("DialogTip", "star_small", s)
    s = Svg(40, 40)
    s.sparkle(20, 20, 19)
    part("DialogTip", "sparkle", s)
    s = Svg(30, 30)
    s.circle(15, 15, 9, fill=s.ball("#7FD6FF"), sw=3)
    part("DialogTip", "confetti_blue", s)
    s = Svg(30, 30)
    s.rect(6, 9, 18, 12, 4, fill=s.ball(GREEN), sw=3)
    part("DialogTip", "confetti_green", s)
    s = Svg(30, 30)
    s.circle(15, 15, 9, fill=s.ball(MOOD), sw=3)
    part("DialogTip", "confetti_pink", s)


def caption(skeleton, words):
    s = Svg(320, 80)
    s.text(160, 60, words, 52, fill=OUTLINE, stroke=OUTLINE, sw=12, extra='opacity="0.35"')
    fill = s.vgrad("#FFFFFF", "#FFF1B8")
    s.text(160, 56, words, 52, fill=fill, stroke=OUTLINE, sw=12)
    part(skeleton, "caption", s)


if __name__ == "__main__":
    gift()
    random_icon()
    victory()
    caption("Reward", "Rewards!")
    caption("LevelUp", "Level Up!")
