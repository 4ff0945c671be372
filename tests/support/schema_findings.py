#!/usr/bin/env python3
"""Validates JSON files against a JSON Schema (draft 2020-12) with the jsonschema package.

Usage: schema_findings.py SCHEMA FILE...
Prints one line per finding, "FILE<TAB>PLACE<TAB>MESSAGE", PLACE being the dotted path of the
value that fails ("subject.property_rights"; "-" for the document itself). A schema that is no
valid draft 2020-12 schema is one finding of SCHEMA. Prints nothing when everything validates.
"""
import json
import sys

import jsonschema


def main() -> int:
    schema_path, *files = sys.argv[1:]
    with open(schema_path, encoding="utf-8") as f:
        schema = json.load(f)
    try:
        jsonschema.Draft202012Validator.check_schema(schema)
    except jsonschema.exceptions.SchemaError as e:
        print(f"{schema_path}\t-\t{e.message}")
        return 0
    validator = jsonschema.Draft202012Validator(schema)
    for path in files:
        with open(path, encoding="utf-8") as f:
            document = json.load(f)
        for error in validator.iter_errors(document):
            place = ".".join(str(p) for p in error.absolute_path) or "-"
            message = error.message.replace("\t", " ").replace("\n", " ")
            print(f"{path}\t{place}\t{message}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
