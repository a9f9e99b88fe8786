/*
 * Takes the place of the hardware around a driver: a port whose answers a test supplies, a frame
 * of given bytes, and helpers that load a driver and turn bytes into values and back. Send notes
 * the bytes and lets answer add to unread; Receive takes from the front of unread.
 */
#pragma once

#include "DriverApi/DriverExports.h"
#include "Platform/Module.h"
#include "Platform/Paths.h"
#include "Support/Test.h"

#include <QByteArrayList>

/// A port that notes what is sent, and has its answers from the test.
struct CScriptedPort final : kestrum::ICommuPort
{
    bool IsOpen() const override { return open; }
    void Close() override { open = false; }

    bool Send(std::span<const uint8_t> bytes) override
    {
        sent.append(QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
        if (answer)
            unread += answer(sent.last());
        return sendSucceeds;
    }

    kestrum::ComResult Receive(std::span<uint8_t> bytes) override
    {
        // A read is served whole or not at all: too few bytes time out and stay in unread.
        if (unread.size() < std::ssize(bytes))
            return kestrum::ComResult::TimedOut;
        std::copy_n(unread.begin(), bytes.size(), bytes.begin());
        unread.remove(0, std::ssize(bytes));
        return kestrum::ComResult::Done;
    }

    bool open = true;
    bool sendSucceeds = true;
    std::function<QByteArray(const QByteArray& request)> answer;
    QByteArray unread;
    QByteArrayList sent;
};

/// What a cyclic read brought.
struct CFixedFrame final : kestrum::IFrameData
{
    explicit CFixedFrame(QByteArray bytes) : data(std::move(bytes)) {}
    void ReadBytes(int offset, std::span<uint8_t> bytes) const override
    {
        // Zeros fill what lies past the end and longer data is cut, so exactly the bytes asked for
        // are written.
        std::ranges::copy(data.mid(offset).leftJustified(std::ssize(bytes), 0, true), bytes.begin());
    }

    QByteArray data;
};

inline CModule LoadDriver(const QString& name)
{
    return CModule(ProgramPath("Runtime/Device/" + name + ".dll"));
}

inline kestrum::CHmiDigital BufferOf(const QByteArray& bytes)
{
    kestrum::CHmiDigital value;
    value.SetText(bytes);
    return value;
}

inline QByteArray BytesOf(const kestrum::CHmiDigital& value)
{
    return value.GetText().toByteArray();
}
