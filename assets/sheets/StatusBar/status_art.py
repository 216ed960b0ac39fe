#!/usr/bin/env python3
"""Draws the status bar's own pictures (the task button and the full-bar glow) into
this folder. Run it again after changing a drawing: python3 status_art.py"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
SHEETS = os.path.dirname(HERE)
OUT = '#5B3A29'


def grad(gid, light, mid, dark):
    return (f'<radialGradient id="{gid}" cx="0.35" cy="0.3" r="0.85">'
            f'<stop offset="0" stop-color="{light}"/><stop offset="0.55" stop-color="{mid}"/>'
            f'<stop offset="1" stop-color="{dark}"/></radialGradient>')


def svg(w, h, body, defs=''):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}"><defs>{defs}</defs>{body}</svg>\n')


def save(sheet, name, text):
    with open(os.path.join(SHEETS, sheet, name + '.svg'), 'w') as f:
        f.write(text)


def shadow(cx, cy, rx, ry=None):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry or rx * 0.18}" fill="#000" opacity="0.15"/>'


def gloss(x, y, w=10):
    return (f'<path d="M{x} {y} q6 -10 18 -12" fill="none" stroke="#FFF" stroke-width="{w * 0.5}" '
            f'stroke-linecap="round" opacity="0.8"/>')


S = f'stroke="{OUT}" stroke-width="3.5" stroke-linejoin="round" stroke-linecap="round"'



def status_bar():
    save('StatusBar', 'ui_tubiao_renwu', svg(96, 96,
         grad('t', '#FFE0B8', '#FFCF4D', '#F2A62E') + shadow(48, 90, 34) +
         f'<rect x="16" y="10" width="64" height="76" rx="12" fill="url(#t)" {S}/>'
         f'<rect x="34" y="4" width="28" height="14" rx="6" fill="#FFF8EC" {S}/>'
         f'<path d="M28 38 l6 6 l10 -12 M28 62 l6 6 l10 -12" fill="none" {S}/>'
         f'<path d="M52 40 h16 M52 64 h16" {S}/>'))
    save('StatusBar', 'ui_shuxing_guang', svg(120, 72,
         '<rect x="4" y="4" width="112" height="64" rx="32" fill="none" stroke="#FFCF4D" '
         'stroke-width="8" opacity="0.9"/><rect x="10" y="10" width="100" height="52" rx="26" '
         'fill="#FFF4BD" opacity="0.35"/>'))

    # The experience gauge beside the level star: an upright groove and the green
    # fill the status bar reveals from the bottom as experience grows.
    save('StatusBar', 'ui_jingyan_di', svg(32, 80,
         '<rect x="3" y="6" width="26" height="72" rx="13" fill="#000" opacity="0.16"/>'
         f'<rect x="3" y="3" width="26" height="72" rx="13" fill="#C9A882" {S}/>'
         '<rect x="8" y="8" width="6" height="62" rx="3" fill="#000" opacity="0.12"/>'))
    save('StatusBar', 'ui_jingyan_tiao', svg(18, 64,
         '<rect x="0" y="0" width="18" height="64" rx="9" fill="url(#g)"/>'
         '<rect x="4" y="5" width="4" height="54" rx="2" fill="#FFF" opacity="0.7"/>',
         '<linearGradient id="g" x1="0" y1="0" x2="1" y2="0">'
         '<stop offset="0" stop-color="#B6EDBE"/><stop offset="0.5" stop-color="#7BD389"/>'
         '<stop offset="1" stop-color="#5CB86C"/></linearGradient>'))


if __name__ == '__main__':
    status_bar()
