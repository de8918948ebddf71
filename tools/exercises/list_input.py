"""What list-directed input gives a read statement of one item, worked out
from the input bytes alone: the fuzz run's model of the runtime's reader.

A Reader holds the whole standard input and reads one statement at a time,
as the programs do: `integer()` for an integer item, `text(length)` for a
text field. Each returns the value read, None for a null value (the item
keeps what it held), or raises Refused where the runtime ends the run.

The rules are those of list-directed input (a value, separators, repeat
counts, a slash, quotes for texts), with the runtime's own ways at the
edges: one character can be put back and a put-back NUL is lost, a
statement whose last character was not a line end skips the rest of its
record, and reaching the end of the input while doing so is an error; the
next statement starts with nothing put back.
"""

EOF = None
BLANKS = b" \t\r"
SEPARATORS = b" ,/\n\t\r;"
DIGITS = b"0123456789"
MAX_REPEAT = 200000000
INT32_MAX = 2**31 - 1


class Refused(Exception):
    """The runtime ends the run at this statement."""


def bounded(digits):
    """The value of decimal digits, or 10^12 for any beyond it: only their
    comparison with a limit counts, and Python converts no more than 4300."""
    significant = bytes(digits).lstrip(b"0")
    return int(significant or b"0") if len(significant) <= 12 else 10**12


class Reader:
    def __init__(self, data):
        self.data = data
        self.position = 0
        self.put_back = []  # at most one character
        self.at_eol = False

    # The runtime's character source.

    def next(self):
        if self.put_back:
            c = self.put_back.pop()
            if c != 0:  # a put-back NUL reads as nothing put back
                self.at_eol = c in (ord("\n"), EOF)
                return c
        if self.position < len(self.data):
            c = self.data[self.position]
            self.position += 1
        else:
            c = EOF
        self.at_eol = c in (ord("\n"), EOF)
        return c

    def unget(self, c):
        self.put_back = [c]

    def eat_spaces(self):
        c = self.next()
        while c is not EOF and c in BLANKS:
            c = self.next()
        self.unget(c)
        return c

    def eat_separator(self):
        self.eat_spaces()
        c = self.next()
        if c is EOF:
            return
        if c in b",;":
            self.eat_spaces()
        elif c == ord("/"):
            pass  # ends the statement's list: the item keeps its own if not read yet
        elif c == ord("\r"):
            following = self.next()
            if following is not EOF and following != ord("\n"):
                self.unget(following)
        elif c != ord("\n"):
            self.unget(c)

    def finish_separator(self):
        while True:
            self.eat_spaces()
            c = self.next()
            if c is EOF:
                raise Refused("end of file")
            if c == ord(","):
                c = self.eat_spaces()
                if c is EOF:
                    raise Refused("end of file")
                if c in b"\n\r":
                    continue
            elif c == ord("/"):
                pass  # ends the statement's list; its one item is read all the same
            elif c in b"\n\r":
                continue
            else:
                self.unget(c)
            return

    # One statement.

    def statement(self, read_item):
        """The value the statement's one item gets, or None: it keeps its own."""
        self.at_eol = False
        self.put_back = []  # what the last statement put back is gone
        c = self.eat_spaces()
        if c is EOF:
            raise Refused("end of file")
        value = None
        if c in SEPARATORS:  # a null value, unless it only ends an empty line
            self.eat_separator()
            if c in b"\n\r":
                self.at_eol = True
                # The runtime goes on to the item even past a slash here.
                self.finish_separator()
                value = read_item()
        else:
            value = read_item()
        self.finish()
        return value

    def finish(self):
        if self.at_eol:
            return
        c = self.next()
        if c is EOF:
            raise Refused("end of file while skipping the rest of the record")
        while c is not EOF and c != ord("\n"):
            c = self.next()

    def integer(self):
        return self.statement(self.read_integer)

    def text(self, length):
        value = self.statement(self.read_text)
        return None if value is None else value[:length].ljust(length, b" ")

    # Items.

    def bad(self, c):
        if c is EOF:
            raise Refused("end of file")
        raise Refused("bad integer")

    def read_integer(self):
        negative = False
        c = self.next()
        if c is not EOF and c in SEPARATORS:
            self.unget(c)
            self.eat_separator()
            return None
        if c in (ord("+"), ord("-")):
            negative = c == ord("-")
            return self.integer_digits(self.next(), negative)
        if c is EOF or c not in DIGITS:
            self.bad(c)
        digits = [c]
        while True:  # perhaps a repeat count
            c = self.next()
            if c is not EOF and c in DIGITS:
                digits.append(c)
            elif c == ord("*"):
                self.repeat(digits)
                break
            elif c is EOF or c in SEPARATORS:
                return self.integer_done(c, digits, False)
            else:
                self.bad(c)
        c = self.next()
        if c is not EOF and c in SEPARATORS:  # repeated null values
            self.unget(c)
            self.eat_separator()
            return None
        if c in (ord("+"), ord("-")):
            negative = c == ord("-")
            c = self.next()
        return self.integer_digits(c, negative)

    def integer_digits(self, c, negative):
        if c is EOF or c not in DIGITS:
            self.bad(c)
        digits = [c]
        while True:
            c = self.next()
            if c is not EOF and c in DIGITS:
                digits.append(c)
            elif c is EOF or c in SEPARATORS:
                return self.integer_done(c, digits, negative)
            else:
                self.bad(c)

    def integer_done(self, c, digits, negative):
        self.unget(c)
        self.eat_separator()
        value = bounded(digits)
        if value > INT32_MAX + negative:
            raise Refused("integer overflow")
        return -value if negative else value

    def repeat(self, digits):
        count = bounded(digits)
        if count == 0:
            raise Refused("zero repeat count")
        if count > MAX_REPEAT:
            raise Refused("repeat count overflow")

    def read_text(self):
        quote = None
        value = bytearray()
        c = self.next()
        if c is EOF:
            raise Refused("end of file")
        if c in SEPARATORS:
            self.unget(c)
            self.eat_separator()
            return None
        if c in b"'\"":
            return self.text_rest(c, value)
        value.append(c)
        if c not in DIGITS:
            return self.text_rest(None, value)
        while True:  # perhaps a repeat count
            c = self.next()
            if c is EOF:
                return self.text_end(c, value)
            if c in DIGITS:
                value.append(c)
            elif c in SEPARATORS:
                self.unget(c)
                return self.text_done(value)
            elif c == ord("*"):
                self.repeat(value)
                break
            else:
                value.append(c)
                return self.text_rest(None, value)
        value = bytearray()
        c = self.next()
        if c is EOF:
            raise Refused("end of file")
        if c in SEPARATORS:  # repeated null values
            self.unget(c)
            self.eat_separator()
            return None
        if c in b"'\"":
            quote = c
        else:
            value.append(c)
        return self.text_rest(quote, value)

    def text_rest(self, quote, value):
        while True:
            c = self.next()
            if c is EOF:
                return self.text_end(c, value)
            if c in b"'\"" and c == quote:
                c = self.next()
                if c is EOF:
                    return self.text_end(c, value)
                if c == quote:  # a doubled quote stands for one
                    value.append(c)
                    continue
                self.unget(c)
                return self.text_done(value)
            if c in SEPARATORS and quote is None:
                self.unget(c)
                return self.text_done(value)
            if c not in b"\n\r" or quote is None:
                value.append(c)

    def text_done(self, value):
        return self.text_end(self.next(), value)

    def text_end(self, c, value):
        if c is not EOF and c not in SEPARATORS:
            raise Refused("invalid string input")
        self.unget(c)
        self.eat_separator()
        return bytes(value)
