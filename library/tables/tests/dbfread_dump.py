"""Prints what Debian's dbfread reads from a dBASE file, one fact a line:
the tests compare these lines with the values they wrote."""
import sys

from dbfread import DBF

path = sys.argv[1]
table = DBF(path, encoding="cp1251", char_decode_errors="strict")
for field in table.fields:
    print("field", field.name, field.type, field.length, field.decimal_count)
print("records", len(table))
print("date", table.date.isoformat() if table.date else None)
for record in table:
    print("record", "|".join(repr(value) for value in record.values()))
with open(path, "rb") as stored:
    print("last byte", stored.read()[-1:].hex())
