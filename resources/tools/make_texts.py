"""Turns the UTF-8 sources of the setup's texts into the files the product carries.

  make_texts.py rtf SOURCE TARGET
      The licence: an RTF document written in UTF-8 becomes plain 7-bit RTF in which every
      non-ASCII character is written as the escape \\'xx of its Windows-1251 byte (the document
      declares \\ansicpg1251), so any rich-text reader shows the Cyrillic text.

  make_texts.py help CONTENTS_SOURCE HELP_SOURCE TARGET_FOLDER
      The help: both files become Windows-1251 text with CR LF line ends, named Vellamix.CNT and
      Vellamix.HLP. The help file is plain text made of topics, each starting with a line
      "[id] Title"; the contents file uses the text format of help contents files (":Base",
      ":Title", then lines "level heading" and "level title=id"). Every id that the contents file
      names must be a topic of the help file, otherwise nothing is written and the run fails.
"""

import os
import re
import sys

CODE_PAGE = 'cp1251'
TOPIC_LINE = re.compile(r'^\[([A-Za-z0-9_]+)\] ')
CONTENTS_ENTRY = re.compile(r'^[1-9] [^=]+=([A-Za-z0-9_]+)$')


def read_utf8(path):
    with open(path, encoding='utf-8') as f:
        return f.read()


def write_bytes(path, data):
    with open(path, 'wb') as f:
        f.write(data)


def rtf_escaped(text):
    out = []
    for ch in text:
        if ord(ch) < 128:
            out.append(ch)
        else:
            out.append("\\'%02x" % ch.encode(CODE_PAGE)[0])   # raises for characters outside 1251
    return ''.join(out)


def windows_text(text):
    return text.replace('\r\n', '\n').replace('\n', '\r\n').encode(CODE_PAGE)


def help_files(contents, help_text):
    """Checks that every contents entry names a topic; gives the list of missing ids."""
    topics = {m.group(1) for m in map(TOPIC_LINE.match, help_text.splitlines()) if m}
    missing = []
    for line in contents.splitlines():
        if line.startswith(':') or not line.strip():
            continue
        entry = CONTENTS_ENTRY.match(line)
        if entry and entry.group(1) not in topics:
            missing.append(entry.group(1))
        elif not entry and not re.match(r'^[1-9] [^=]+$', line):
            missing.append('(malformed line: %s)' % line)
    return missing


def main(argv):
    if len(argv) == 4 and argv[1] == 'rtf':
        text = read_utf8(argv[2])
        write_bytes(argv[3], windows_text(rtf_escaped(text)))
    elif len(argv) == 5 and argv[1] == 'help':
        contents, help_text = read_utf8(argv[2]), read_utf8(argv[3])
        missing = help_files(contents, help_text)
        if missing:
            sys.exit('%s: contents name no topic: %s' % (argv[2], ', '.join(missing)))
        os.makedirs(argv[4], exist_ok=True)
        write_bytes(os.path.join(argv[4], 'Vellamix.CNT'), windows_text(contents))
        write_bytes(os.path.join(argv[4], 'Vellamix.HLP'), windows_text(help_text))
    else:
        sys.exit(__doc__)


if __name__ == '__main__':
    main(sys.argv)
