"""Seconds per operation of Python's integers, for the big-number benchmark.

Usage: big_number_python.py mul|div DIGITS
mul multiplies two DIGITS-digit numbers; div divides a 2*DIGITS-digit number by a
DIGITS-digit one. The operands are random, made without text conversion.
"""
import random
import sys
import timeit


def main():
    op, digits = sys.argv[1], int(sys.argv[2])
    rng = random.Random(digits)
    if op == "mul":
        a = rng.randrange(10 ** (digits - 1), 10 ** digits)
        b = rng.randrange(10 ** (digits - 1), 10 ** digits)
        timer = timeit.Timer(lambda: a * b)
    else:
        a = rng.randrange(10 ** (2 * digits - 1), 10 ** (2 * digits))
        b = rng.randrange(10 ** (digits - 1), 10 ** digits)
        timer = timeit.Timer(lambda: a // b)
    number, _ = timer.autorange()
    print(min(timer.repeat(5, number)) / number)


if __name__ == "__main__":
    main()
