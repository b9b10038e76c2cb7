#pragma once

#include <QString>

namespace db {
class Connection;
}

// The goods store without widgets: movements of stock, and how quantities are
// read and shown.
namespace stock {

enum class Direction { In = 1, Out = 2 };

// One stock-in or stock-out document as the dialog holds it.
struct Movement {
    Direction direction = Direction::In;
    QString code;  // the picked goods code
    QString name;  // copied from the pick
    QString unit;  // copied from the pick
    double unitPrice = 0;
    double quantity = 0;
    QString remark;
};

// The document total: unit price × quantity to the cent.
double MovementTotal(double unitPrice, double quantity);

// A quantity as typed: digits with at most one point; empty means 1.
// False (and 0) for anything else, such as a pasted "1.2.3".
bool ParseQuantity(const QString& text, double* quantity);

// Stock, prices and quantities in their shortest form ("12.5", "3"), rounded
// so that sums of decimals never show binary noise.
QString NumberText(double value);

// The outcome of a save.
enum class Saved { Stored, ItemGone };

// Writes the document dated today and moves the stock stored at this moment
// (not the one shown at the pick), in one transaction. Nothing is written when
// the item no longer exists.
Saved SaveMovement(db::Connection& connection, const Movement& movement);

} // namespace stock
