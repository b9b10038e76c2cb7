#pragma once

#include <QString>
#include <functional>

// The message of the Error that `work` throws; empty when it throws none.
template <class Error>
QString failureOf(const std::function<void()>& work)
{
    try {
        work();
    } catch (const Error& e) {
        return e.message();
    }
    return {};
}
