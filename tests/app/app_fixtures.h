#pragma once

#include "platform/system/inifile.h"
#include "platform/system/inputmethod.h"

#include <QStringList>
#include <QTemporaryDir>

// Input methods that a test lists and whose switches it records.
class RecordingInputMethods final : public sys::InputMethods {
public:
    RecordingInputMethods() { sys::setInputMethods(this); }
    ~RecordingInputMethods() override { sys::setInputMethods(nullptr); }

    QStringList names() override { return installed; }
    void switchTo(const QString& name) override { switches.append(name); }
    void switchBack() override { switches.append(QStringLiteral("<back>")); }

    QStringList installed;
    QStringList switches;
};

// The INI file in a temporary folder, absent until something writes it.
class TemporaryIniFile {
public:
    TemporaryIniFile() { sys::setIniFilePath(path()); }
    ~TemporaryIniFile() { sys::setIniFilePath({}); }
    QString path() const { return dir_.path() + QStringLiteral("/wexar.INI"); }

private:
    QTemporaryDir dir_;
};
