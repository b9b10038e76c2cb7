#pragma once

#include <QString>

namespace db {
class Connection;
}

// The contract number of a new resident: the largest in use plus one, at least six
// digits with leading zeros ("010001" on an empty database).
QString NextContractNumber(db::Connection& connection);
