#pragma once

#include <QTemporaryDir>

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <ostream>
#include <thread>
#include <vector>

/// The four tables, numbered as the object types of the Modbus devices are.
enum ModbusTable : uint8_t { kCoils, kDiscreteInputs, kInputRegisters, kHoldingRegisters };

/// A PLC for tests: a libmodbus server on a thread of its own. Its tables keep their values while it is stopped.
class CModbusServer
{
public:
    /// Modbus TCP on the loopback interface; port 0 takes a free one. Requests beyond `tableSize` get an exception.
    explicit CModbusServer(uint16_t port = 0, int tableSize = 0x10000);
    /// Modbus RTU as station 1, without parity.
    explicit CModbusServer(const QString& deviceFile);
    ~CModbusServer();

    /// Closes every connection, and refuses new ones until Start.
    void Stop();
    void Start();

    uint16_t Port() const { return m_port; }
    int RequestCount() const { return m_requests; }
    /// Of the requests that start at this address.
    int RequestCountAt(int address) const;
    void ClearRequestCountsByAddress();

    /// A request that the server took: its function, first address and count (for a write, the values it carries).
    struct Request
    {
        int function;
        int address;
        int count;
        auto operator<=>(const Request&) const = default;
        friend void PrintTo(const Request& request, std::ostream* out)
        {
            *out << request.function << ':' << request.address << '+' << request.count;
        }
    };
    /// What the server does with a request, as a PLC that lacks registers or takes shorter reads would.
    enum class Refusal { None, Exception, Silence };
    /// Asked for each request from now on, before it is answered.
    void Refuse(std::function<Refusal(const Request&)> refusal);

    /// The requests from now on are kept, in the order that they came.
    void StartLog();
    std::vector<Request> Log() const;

    uint16_t Get(ModbusTable table, int address) const;
    std::vector<uint16_t> Get(ModbusTable table, int address, int count) const;
    void Set(ModbusTable table, int address, const std::vector<uint16_t>& values);

private:
    struct Library;

    void Serve();

    const QString m_deviceFile;
    uint16_t m_port = 0;
    const std::unique_ptr<Library> m_library;
    mutable std::mutex m_mutex;
    std::map<int, int> m_requestsByAddress;
    std::optional<std::vector<Request>> m_log;
    std::function<Refusal(const Request&)> m_refusal;
    std::atomic<int> m_requests = 0;
    std::atomic<bool> m_running = false;
    std::thread m_thread;
};

/// What a poll asks in one of its rounds, from the log of many: each request with how often it comes in a round, the
/// rounds counted by the median of the requests' counts. A request that came only now and then, as a first read, is
/// left out.
std::map<CModbusServer::Request, int> RequestsOfARound(const std::vector<CModbusServer::Request>& log);

/// Makes the folder a runtime folder whose PLC port is the device file: links to the installed one's folders, and a
/// SoftWare.ini of its own.
void MakeRuntimeFolder(const QString& folder, const QString& portFile);

/// A null-modem cable between two pseudo terminals, and a runtime folder whose PLC port is one end of it. It carries
/// each byte in the time that the line takes for it at 19,200 baud, as a real line would.
class CSerialCable
{
public:
    /// Each character takes so many bits on the line: 11 with a parity bit or two stop bits, 10 for eight data bits
    /// without parity and with one stop bit.
    explicit CSerialCable(int bitsPerCharacter = 11);
    ~CSerialCable();

    QString PlcEnd() const { return m_folder.filePath("plc"); }
    QString RuntimeFolder() const { return m_folder.path(); }

private:
    /// One end: the near side of a pseudo terminal, its far side held open and raw.
    struct End
    {
        int near = -1;
        int far = -1;
    };

    void Carry(const std::stop_token& stop);

    QTemporaryDir m_folder;
    std::array<End, 2> m_ends;
    int m_bitsPerCharacter;
    std::jthread m_thread;
};
