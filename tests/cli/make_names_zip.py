# Writes a ZIP whose entry names hold Cyrillic, CJK and an emoji, as Python's zipfile writes them
# (UTF-8 with the language-encoding flag), for the Windows names test: an archive made by another
# tool than ours. Usage: make_names_zip.py OUTPUT
import sys
import zipfile

with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as archive:
    archive.writestr("Привет_日本語_😀.txt", "mixed")
    archive.writestr("日本/二.txt", "two")
    archive.writestr("plain.txt", "plain")
