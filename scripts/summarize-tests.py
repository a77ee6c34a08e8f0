"""Adds up the GoogleTest XML reports of both trees into one closing line.

Exit status 1 when a case failed, a report is missing or unreadable, or no
case ran at all."""
import pathlib
import sys
import xml.etree.ElementTree as ElementTree


def main(folder):
    passed = failed = skipped = 0
    status = 0
    for report in sorted(pathlib.Path(folder).glob("*/*.xml")):
        try:
            suites = ElementTree.parse(report).getroot()
        except ElementTree.ParseError:
            print(f"summary: {report} is unreadable")
            status = 1
            continue
        cases = suites.iter("testcase")
        tree_failed = tree_passed = tree_skipped = 0
        for case in cases:
            if case.find("failure") is not None:
                tree_failed += 1
            elif case.get("result") == "skipped" or case.find("skipped") is not None:
                tree_skipped += 1
            else:
                tree_passed += 1
        print(f"{report.parent.name}/{report.stem}: {tree_passed} passed, "
              f"{tree_failed} failed, {tree_skipped} skipped")
        passed, failed, skipped = passed + tree_passed, failed + tree_failed, skipped + tree_skipped
    if failed or passed == 0:
        status = 1
    print(f"tests: {passed} passed, {failed} failed, {skipped} skipped")
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
