#pragma once

#include <QString>

// An amount in Chinese capital numerals (大写), as receipts print it.
// Mode 0: money (壹佰零壹元整, 拾元零伍分); mode 1: a plain number whose
// decimals are read digit by digit (拾贰点叁肆伍). Any other mode is refused
// with a message to the operator and gives an empty text, and so is a value
// that is not finite or whose whole part reaches 2^63. Values are read to 15
// significant digits; 负 stands only before an amount that is not zero once
// rounded.
QString AmountInCapitals(int mode, double value);
