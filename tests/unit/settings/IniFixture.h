/*
 * Gives each test a temporary folder of its own and helpers that write and read the settings file
 * as raw bytes, so that a test can check IniFile against content IniFile did not produce itself.
 */
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "settings/IniFile.h"

// A scratch folder holding the settings file under test.
class IniFixture : public ::testing::Test {
  protected:
    QString Path() const { return m_dir.filePath(QStringLiteral("velta.ini")); }
    IniFile Ini() const { return IniFile(Path()); }

    void WriteRaw(const QByteArray& bytes) const {
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QByteArray ReadRaw() const {
        QFile file(Path());
        if (!file.open(QIODevice::ReadOnly)) return {};
        return file.readAll();
    }

    QTemporaryDir m_dir;
};
