#!/usr/bin/env python3
"""The door watch: judges the program's object files by what they call.

Every effect on a file, every read of an outside file, every decoding of outside text and
every number read of a document or the settings goes through one door. door-calls.txt lists
the calls that go around a door (as the linker names them, demangled) and, for each, the few
sources of the door itself that may make them and the functions of those sources that do.

An object file makes a call when nm lists the callee among its undefined symbols or among the
template and inline functions it instantiates (weak symbols): how the call is spelled in the
source (a using-directive, an alias, a macro, a flag by its number) makes no difference.

The rule for a listed source: it is compiled alone (see zup_batch_by_room in the top
CMakeLists.txt), and each call of a way is made only by the functions listed for it, as the
object's relocations place the call sites in its functions (a call inside an instantiated
template or inline function counts for the source's function that uses it). A second way
inside a listed source fails, and so does the same call from a new function of it; the same
call made twice in a listed function is the door's own business.

The objects are those of the Debug build the suite runs on: unoptimised, every template and
inline function a source uses is in its object, so the calls inside them show too.

    CheckDoorCalls.py --calls door-calls.txt --source-dir <checkout> --objects <o>;<o>...
    CheckDoorCalls.py ... --fixtures <o>;<o>... --fixture-dir <dir>

With --fixtures, each fixture object is judged as the source its first lines name
("// as: app/X.cpp") and must be flagged for the way they name ("// flagged: <way>").
"""

import argparse
import concurrent.futures
import functools
import os
import re
import subprocess
import sys


class Way:
    def __init__(self, name):
        self.name = name
        self.symbols = []   # compiled regular expressions over demangled names
        self.within = None  # the sources the way is watched in (relative to src); all if None
        self.allowed = {}   # source -> list of function names
        # The sources allowed after the way's reading-only line open devices for reading only.
        self.reading_only = False
        self.reading_only_sources = set()

    def matches(self, symbol):
        return any(pattern.search(symbol) for pattern in self.symbols)

    def watches(self, source):
        return self.within is None or self.within.search(source) is not None


def read_ways(path):
    ways = []
    for number, raw in enumerate(open(path, encoding='utf-8'), 1):
        line = raw.rstrip('\n')
        if not line.strip() or line.startswith('#'):
            continue
        keyword, _, rest = line.partition(' ')
        rest = rest.strip()
        if keyword == 'way':
            ways.append(Way(rest))
            continue
        if not ways:
            sys.exit(f'{path}:{number}: "{keyword}" before the first way')
        way = ways[-1]
        if keyword == 'symbol':
            way.symbols.append(re.compile(rest))
        elif keyword == 'reading-only':
            way.reading_only = True
        elif keyword == 'within':
            way.within = re.compile(rest)
        elif keyword == 'allow':
            source, colon, tail = rest.partition(':')
            functions, dashes, reason = tail.partition(' -- ')
            if not colon or not dashes or not reason.strip() or not functions.split():
                sys.exit(f'{path}:{number}: write "allow <source>: <function>... -- <why>"')
            way.allowed.setdefault(source.strip(), []).extend(functions.split())
            if way.reading_only:
                way.reading_only_sources.add(source.strip())
        else:
            sys.exit(f'{path}:{number}: unknown keyword "{keyword}"')
    return ways


def run(*command):
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f'{" ".join(command)} failed:\n{result.stderr}')
    return result.stdout


NM_LINE = re.compile(r'^\s*(?:[0-9a-f]+)?\s+([A-Za-z])\s+(.*)$')


@functools.lru_cache(maxsize=None)
def object_symbols(path):
    """The symbols an object calls: undefined ones and weak (instantiated) ones, by kind."""
    calls = {}
    for line in run('nm', '-C', path).splitlines():
        match = NM_LINE.match(line)
        if match and match.group(1) in 'UWVwvu':
            calls[match.group(2)] = match.group(1)
    return calls


SYMBOL_ENTRY = re.compile(r'^([0-9a-f]+) .{7} (\S+)\t([0-9a-f]+) (.*)$')
RELOCATION_SECTION = re.compile(r'^RELOCATION RECORDS FOR \[(.*)\]:$')
RELOCATION = re.compile(r'^([0-9a-f]+) +R_\S+ +(.*?)(?:[+-]0x[0-9a-f]+)?$')


@functools.lru_cache(maxsize=None)
def call_sites(path):
    """Each function of an object with the symbols its code refers to.

    A relocation in a section of code belongs to the function whose bytes hold its offset."""
    starts = {}
    for line in run('objdump', '-tC', path).splitlines():
        entry = SYMBOL_ENTRY.match(line)
        if entry and ' F ' in line[:25]:
            starts.setdefault(entry.group(2), []).append(
                (int(entry.group(1), 16), int(entry.group(3), 16), entry.group(4)))
    functions = {name: set() for entries in starts.values() for _, _, name in entries}
    section = None
    for line in run('objdump', '-rC', path).splitlines():
        header = RELOCATION_SECTION.match(line)
        if header:
            section = starts.get(header.group(1), [])
            continue
        relocation = RELOCATION.match(line)
        if not relocation or not section:
            continue
        offset = int(relocation.group(1), 16)
        for start, size, name in section:
            if start <= offset < start + size:
                functions[name].add(relocation.group(2))
                break
    return functions


def first_uses(path):
    """Where the source first refers to each undefined symbol, from the line tables."""
    where = {}
    for line in run('nm', '-C', '-l', '--undefined-only', path).splitlines():
        match = re.match(r'^\s+U\s+(.*)\t(\S+:\d+)$', line)
        if match:
            where[match.group(1)] = match.group(2)
    return where


def object_sources(path, source_dir):
    """The sources an object of the program compiles, relative to src."""
    src = os.path.join(source_dir, 'src') + os.sep
    head, separator, inside = path.partition('.dir' + os.sep)
    if not separator:
        return [path]
    if inside.startswith('Unity' + os.sep):
        included = re.findall(r'#include "(.*)"', open(path[:-len('.o')], encoding='utf-8').read())
        return [name[len(src):] if name.startswith(src) else name for name in included]
    name = inside[:-len('.o')]
    return [name[len('src/'):] if name.startswith('src/') else 'generated: ' + name]


def function_allowed(function, names):
    # A listed name covers the function, its lambdas and the template code made for them.
    return any(re.search(r'(^|[^A-Za-z0-9_])' + re.escape(name) + r'([(<\[]|$)', function) for name in names)


def callers_of(way, path, calls):
    """The functions of a listed source that make a way's calls, each with one call.

    A call made inside a weak (instantiated) function is counted for the functions that use it."""
    functions = call_sites(path)
    weak = {name for name, kind in calls.items() if kind in 'WVwv'}
    users = {name: next(iter(sorted(s for s in refs if way.matches(s))), None)
             for name, refs in functions.items()}
    users = {name: symbol for name, symbol in users.items() if symbol}
    changed = True
    while changed:
        changed = False
        for name, refs in functions.items():
            if name in users:
                continue
            through = sorted(r for r in refs if r in users and r in weak)
            if through:
                users[name] = users[through[0]]
                changed = True
    judged = {}
    for name, symbol in users.items():
        used_by_others = any(name in refs for other, refs in functions.items() if other != name and other in users)
        if name in weak and used_by_others:
            continue
        judged[name] = symbol
    referenced = {s for refs in functions.values() for s in refs}
    for symbol in calls:
        if way.matches(symbol) and symbol not in referenced and symbol not in functions:
            judged['(no function: a table or a variable)'] = symbol
    return judged


@functools.lru_cache(maxsize=None)
def any_way(ways):
    return re.compile('|'.join(f'(?:{p.pattern})' for way in ways for p in way.symbols))


def judge(path, sources, ways):
    """The findings of one object compiled from the given sources."""
    sift = any_way(tuple(ways))
    calls = {symbol: kind for symbol, kind in object_symbols(path).items() if sift.search(symbol)}
    every_call = object_symbols(path)
    findings = []
    where = None
    for way in ways:
        watched = [source for source in sources if way.watches(source)]
        if not watched:
            continue
        used = sorted(symbol for symbol in calls if way.matches(symbol))
        if not used:
            continue
        names = way.allowed.get(sources[0]) if len(sources) == 1 else None
        if names is None:
            if where is None:
                where = first_uses(path)
            for symbol in used:
                place = where.get(symbol, ', '.join(watched))
                findings.append((way.name, f'{place}: {symbol}'))
            continue
        for function, symbol in sorted(callers_of(way, path, every_call).items()):
            if not function_allowed(function, names):
                findings.append((way.name, f'{sources[0]}: {function} calls {symbol}, '
                                           f'which only {", ".join(names)} may'))
    return findings


MEMBER_OPEN = re.compile(r'(?:\.|->)\s*open\s*\(')
READ_MODE = re.compile(r'^\s*((QIODevice|QIODeviceBase|QFile|QFileDevice)::(OpenModeFlag::)?)?'
                       r'(ReadOnly|Text|Unbuffered)(\s*\|\s*((QIODevice|QIODeviceBase|QFile|QFileDevice)::'
                       r'(OpenModeFlag::)?)?(ReadOnly|Text|Unbuffered))*\s*$')


def open_arguments(text):
    """The argument text of each member call of open in a source, with its line."""
    for match in MEMBER_OPEN.finditer(text):
        depth, end = 1, match.end()
        while end < len(text) and depth:
            depth += {'(': 1, ')': -1}.get(text[end], 0)
            end += 1
        yield text.count('\n', 0, match.start()) + 1, text[match.end():end - 1]


def writing_opens(ways, source, path):
    """The opens of a source allowed a way for reading only that name anything but reading."""
    findings = []
    for way in ways:
        if source not in way.reading_only_sources:
            continue
        text = re.sub(r'//[^\n]*', '', open(path, encoding='utf-8').read())
        for line, argument in open_arguments(text):
            if not READ_MODE.match(argument):
                findings.append((way.name, f'src/{source}:{line}: open({argument.strip()}) '
                                           'in a source that may open for reading only'))
    return findings


def reading_only_sources(ways):
    return sorted({source for way in ways for source in way.reading_only_sources})


def fixture_header(source):
    header = {}
    for line in open(source, encoding='utf-8'):
        match = re.match(r'^// (as|flagged): (.*)$', line)
        if match:
            header[match.group(1)] = match.group(2).strip()
    return header


def check_program(objects, source_dir, ways, calls_path):
    missing = [o for o in objects if not os.path.exists(o)]
    if missing:
        sys.exit('build the program first; no object file ' + ', '.join(missing))
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        list(pool.map(object_symbols, objects))
    findings = []
    for source in reading_only_sources(ways):
        findings += writing_opens(ways, source, os.path.join(source_dir, 'src', source))
    for path in objects:
        findings += judge(path, object_sources(path, source_dir), ways)
    if findings:
        print(f'{len(findings)} call(s) go around a door:')
        for way, text in findings:
            print(f'  [{way}] {text}')
        print(f'Take the door; for the door itself, list the source and function in {calls_path}')
        return 1
    print(f'the {len(objects)} object files of the program make no call around a door '
          f'but from the sources {calls_path} allows')
    return 0


def check_fixtures(fixtures, fixture_dir, ways, calls_path):
    names = {way.name for way in ways}
    missed = []
    for path in fixtures:
        source = os.path.join(fixture_dir, os.path.basename(path)[:-len('.o')])
        header = fixture_header(source)
        if header.get('flagged') not in names or 'as' not in header:
            sys.exit(f'{source}: name the source it stands for ("// as: ...") and a way of '
                     f'{calls_path} ("// flagged: ...")')
        found = judge(path, [header['as']], ways) + writing_opens(ways, header['as'], source)
        if not any(way == header['flagged'] for way, _ in found):
            missed.append(f'  {os.path.basename(source)} (as {header["as"]}): expected '
                          f'[{header["flagged"]}], found {found or "nothing"}')
    if missed:
        print(f'{len(missed)} way(s) around a door pass the watch:\n' + '\n'.join(missed))
        return 1
    print(f'each of the {len(fixtures)} ways around a door is flagged')
    return 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--calls', required=True)
    parser.add_argument('--source-dir', required=True)
    parser.add_argument('--objects', default='')
    parser.add_argument('--fixtures', default='')
    parser.add_argument('--fixture-dir')
    arguments = parser.parse_args()
    ways = read_ways(arguments.calls)
    # A target's objects include its precompiled header, which holds no code.
    objects = [os.path.normpath(o) for o in arguments.objects.split(';') if o.endswith('.o')]
    fixtures = [os.path.normpath(o) for o in arguments.fixtures.split(';') if o.endswith('.o')]
    if objects:
        return check_program(objects, arguments.source_dir, ways, arguments.calls)
    if fixtures:
        return check_fixtures(fixtures, arguments.fixture_dir, ways, arguments.calls)
    sys.exit('name --objects or --fixtures')


if __name__ == '__main__':
    sys.exit(main())
