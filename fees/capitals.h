#pragma once

#include <QString>

// An amount in Chinese capital numerals (大写), as receipts print it.
// Mode 0: money (壹佰零壹元整, 拾元零伍分); mode 1: a plain number whose
// decimals are read digit by digit (拾贰点叁肆伍). Any other mode is refused
// with a message to the operator and gives an empty text. Values beyond 15
// significant digits are outside the range.
QString AmountInCapitals(int mode, double value);
