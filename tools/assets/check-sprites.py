#!/usr/bin/env python3
"""Which pictures the game asks for and which it has.

Lists the sprite names used by the scene layouts (data/scenes/**/*.json, every
"picture": {"sprite": NAME}) and by the code (string literals in src/ statements that
set or pass a sprite) that have no file in assets/sprites/, then the files that nothing
names. With --sizes it also prints, per used name, the sizes and tints it is drawn with
and the picture's own size, so a bar drawn 1080 x 150 is not a stretched square.

  python3 tools/assets/check-sprites.py            # exit 1 when a name has no file
  python3 tools/assets/check-sprites.py --sizes

Names built at run time are understood in two forms: "Prefix" + std::to_string(...)
and snprintf formats like "Monster%02d"; they count as uses of the matching files.
"""
import json
import os
import re
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, '..', '..'))
SPRITES = os.path.join(REPO, 'assets', 'sprites')
SCENES = os.path.join(REPO, 'data', 'scenes')
SRC = os.path.join(REPO, 'src')

NAME = re.compile(r'^[A-Za-z][A-Za-z0-9_\-]*$')
# Calls whose string arguments are object names, text keys, JSON members or paths, not pictures.
NOT_PICTURES = {'Get', 'get', 'Find', 'Numbered', 'Text', 'inPanel', 'Members', 'Read', 'ReadVec', 'Fail',
                'is_directory', 'LogLine'}
LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"')


def layout_uses():
    """{name: [(file, object, size, color)]} from every layout."""
    uses = {}

    def walk(obj, rel):
        if isinstance(obj, dict):
            pic = obj.get('picture')
            if isinstance(pic, dict) and pic.get('sprite'):
                uses.setdefault(pic['sprite'], []).append(
                    (rel, obj.get('name', '?'), obj.get('size'), obj.get('scale'), pic.get('color')))
            for v in obj.values():
                walk(v, rel)
        elif isinstance(obj, list):
            for v in obj:
                walk(v, rel)

    for root, _, files in os.walk(SCENES):
        for f in sorted(files):
            if f.endswith('.json'):
                path = os.path.join(root, f)
                with open(path, encoding='utf-8') as fh:
                    walk(json.load(fh), os.path.relpath(path, REPO))
    return uses


def strip_comments(text):
    text = re.sub(r'/\*.*?\*/', ' ', text, flags=re.S)
    return re.sub(r'//[^\n]*', '', text)


def enclosing_call(stmt, pos):
    """The name of the call whose parentheses hold position pos of stmt, or ''."""
    depth = 0
    for i in range(pos - 1, -1, -1):
        c = stmt[i]
        if c == ')':
            depth += 1
        elif c == '(':
            if depth == 0:
                m = re.search(r'([A-Za-z_][A-Za-z0-9_]*)\s*$', stmt[:i])
                return m.group(1) if m else ''
            depth -= 1
    return ''


def code_uses():
    """(names {name: [file:line]}, patterns [regex]) from the code.

    A statement (up to ';', '{' or '}') counts when it mentions a sprite or an image
    (`sprite`, `Sprite`, `...Image`); its string literals that look like names are
    sprite names, except ones compared with == or != (a language, a state) and the
    arguments of lookups (NOT_PICTURES: object names, text keys)."""
    names, patterns = {}, []
    for root, _, files in os.walk(SRC):
        for f in sorted(files):
            if not f.endswith(('.cpp', '.h')):
                continue
            path = os.path.join(root, f)
            with open(path, encoding='utf-8') as fh:
                text = strip_comments(fh.read())
            # Statements, keeping the offset of each for a line number; braces of an
            # initializer list stay inside their statement.
            for m in re.finditer(r'[^;{}]*(?:\{[^;{}]*\}[^;{}]*)*', text):
                stmt = m.group(0)
                if not re.search(r'sprite|Sprite|[A-Za-z]Image\b|Image\[', stmt):
                    continue
                for lit in LITERAL.finditer(stmt):
                    s = lit.group(1)
                    before = stmt[:lit.start()].rstrip()
                    after = stmt[lit.end():].lstrip()
                    if before.endswith(('==', '!=', '/')) or after.startswith(('==', '!=')):
                        continue
                    if enclosing_call(stmt, lit.start()) in NOT_PICTURES:
                        continue
                    line = text.count('\n', 0, m.start() + lit.start()) + 1
                    where = f'{os.path.relpath(path, REPO)}:{line}'
                    fmt = re.fullmatch(r'([A-Za-z][A-Za-z0-9_\-]*)%0?(\d*)d', s)
                    if fmt:
                        width = fmt.group(2)
                        digits = rf'\d{{{width},}}' if width else r'\d+'
                        patterns.append((re.compile(re.escape(fmt.group(1)) + digits + '$'), where))
                    elif NAME.match(s) and after.startswith('+'):
                        patterns.append((re.compile(re.escape(s) + r'\d+$'), where))
                    elif NAME.match(s):
                        names.setdefault(s, []).append(where)
    return names, patterns


def png_size(path):
    with open(path, 'rb') as fh:
        head = fh.read(24)
    return struct.unpack('>II', head[16:24])


def main():
    sizes = '--sizes' in sys.argv[1:]
    files = {f[:-4] for f in os.listdir(SPRITES) if f.endswith('.png')} if os.path.isdir(SPRITES) else set()
    layout = layout_uses()
    code, patterns = code_uses()
    used = set(layout) | set(code)

    missing = sorted(used - files)
    print(f'{len(used)} names used ({len(layout)} by layouts, {len(code)} by code), {len(files)} files')
    print(f'\nmissing ({len(missing)}):')
    for n in missing:
        where = [u[0] for u in layout.get(n, [])] + code.get(n, [])
        print(f'  {n:28} {", ".join(sorted(set(where))[:3])}')

    by_pattern = {f for f in files for p, _ in patterns if p.match(f)}
    unused_layouts = sorted(files - set(layout))
    unused = sorted(files - used - by_pattern)
    print(f'\nfiles no layout names ({len(unused_layouts)}); of these, named by no code either ({len(unused)}):')
    for n in unused_layouts:
        mark = '' if n in unused else '  (code)'
        print(f'  {n}{mark}')

    if sizes:
        print('\ndrawn sizes (layout size [x scale] and tint) against the picture size:')
        for n in sorted(layout):
            have = png_size(os.path.join(SPRITES, n + '.png')) if n in files else None
            drawn = sorted({(tuple(u[2]) if u[2] else None, tuple(u[3]) if u[3] else None,
                             tuple(u[4]) if u[4] else None) for u in layout[n]}, key=str)
            pic = f'{have[0]}x{have[1]}' if have else 'MISSING'
            print(f'  {n:26} {pic:10} ' + '; '.join(
                f'{d[0]}' + (f' x{list(d[1])}' if d[1] else '') + (f' tint {list(d[2])}' if d[2] else '')
                for d in drawn[:4]) + (f' (+{len(drawn) - 4} more)' if len(drawn) > 4 else ''))
    return 1 if missing else 0


if __name__ == '__main__':
    sys.exit(main())
