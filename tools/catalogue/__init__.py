"""The pieces of make_catalogue.py: marks, PO files, the rules, the template and the table."""


class Failure(Exception):
    """A fault that stops the run at once, with its message for the build's output."""
