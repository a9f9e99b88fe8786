#include "PlcSupport/ModbusServer.h"

#include "Platform/Paths.h"
#include "Support/Test.h"

#include <QDir>
#include <QTest>

#include <modbus.h>

#include <algorithm>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

struct CModbusServer::Library
{
    explicit Library(int size) : tables(modbus_mapping_new(size, size, size, size)) {}
    ~Library() { modbus_mapping_free(tables); }

    modbus_mapping_t* const tables;
    modbus_t* context = nullptr;
    int listener = -1;
};

CModbusServer::CModbusServer(uint16_t port, int tableSize)
    : m_port(port), m_library(std::make_unique<Library>(tableSize))
{
    Start();
}

CModbusServer::CModbusServer(const QString& deviceFile)
    : m_deviceFile(deviceFile), m_library(std::make_unique<Library>(0x10000))
{
    Start();
}

CModbusServer::~CModbusServer()
{
    Stop();
}

void CModbusServer::Start()
{
    Library& library = *m_library;
    if (m_deviceFile.isEmpty()) {
        library.context = modbus_new_tcp("127.0.0.1", m_port);
        library.listener = modbus_tcp_listen(library.context, 8);
        sockaddr_in address{};
        socklen_t size = sizeof address;
        EXPECT_EQ(getsockname(library.listener, reinterpret_cast<sockaddr*>(&address), &size), 0) << "can't listen";
        m_port = ntohs(address.sin_port);
    } else {
        library.context = modbus_new_rtu(QFile::encodeName(m_deviceFile), 19200, 'N', 8, 1);
        modbus_set_slave(library.context, 1);
        EXPECT_EQ(modbus_connect(library.context), 0) << modbus_strerror(errno);
    }
    m_running = true;
    m_thread = std::thread(&CModbusServer::Serve, this);
}

void CModbusServer::Stop()
{
    if (!m_running.exchange(false))
        return;
    m_thread.join();
    modbus_free(m_library->context);
}

void CModbusServer::Serve()
{
    modbus_t* const context = m_library->context;
    const int listener = m_library->listener;
    std::vector<pollfd> files{{listener >= 0 ? listener : modbus_get_socket(context), POLLIN}};
    std::array<uint8_t, MODBUS_MAX_ADU_LENGTH> request;
    while (m_running) {
        if (poll(files.data(), files.size(), 10) <= 0)
            continue;
        for (pollfd file : std::vector(files)) {
            if (file.revents == 0)
                continue;
            if (file.fd == listener) {
                files.push_back({accept4(listener, nullptr, nullptr, SOCK_CLOEXEC), POLLIN});
                continue;
            }
            modbus_set_socket(context, file.fd);
            const int length = modbus_receive(context, request.data());
            if (length > 0) {
                const std::scoped_lock lock(m_mutex);
                ++m_requests;
                const int header = modbus_get_header_length(context);
                const int address = MODBUS_GET_INT16_FROM_INT8(request, header + 1);
                ++m_requestsByAddress[address];
                const Request taken{request[header], address, MODBUS_GET_INT16_FROM_INT8(request, header + 3)};
                if (m_log)
                    m_log->push_back(taken);
                const Refusal refusal = m_refusal ? m_refusal(taken) : Refusal::None;
                if (refusal == Refusal::Exception)
                    modbus_reply_exception(context, request.data(), MODBUS_EXCEPTION_ILLEGAL_DATA_ADDRESS);
                else if (refusal == Refusal::None)
                    modbus_reply(context, request.data(), length, m_library->tables);
            } else if (length < 0 && listener >= 0) {
                close(file.fd);
                std::erase_if(files, [&](const pollfd& other) { return other.fd == file.fd; });
            }
        }
    }
    for (const pollfd& file : files)
        close(file.fd);
}

void CModbusServer::ClearRequestCountsByAddress()
{
    const std::scoped_lock lock(m_mutex);
    m_requestsByAddress.clear();
}

void CModbusServer::Refuse(std::function<Refusal(const Request&)> refusal)
{
    const std::scoped_lock lock(m_mutex);
    m_refusal = std::move(refusal);
}

void CModbusServer::StartLog()
{
    const std::scoped_lock lock(m_mutex);
    m_log.emplace();
}

std::vector<CModbusServer::Request> CModbusServer::Log() const
{
    const std::scoped_lock lock(m_mutex);
    return m_log.value_or(std::vector<Request>{});
}

int CModbusServer::RequestCountAt(int address) const
{
    const std::scoped_lock lock(m_mutex);
    const auto found = m_requestsByAddress.find(address);
    return found == m_requestsByAddress.end() ? 0 : found->second;
}

uint16_t CModbusServer::Get(ModbusTable table, int address) const
{
    return Get(table, address, 1).front();
}

std::vector<uint16_t> CModbusServer::Get(ModbusTable table, int address, int count) const
{
    const std::scoped_lock lock(m_mutex);
    const modbus_mapping_t& tables = *m_library->tables;
    const auto take = [&](const auto* values) {
        return std::vector<uint16_t>(values + address, values + address + count);
    };
    if (table <= kDiscreteInputs)
        return take(table == kCoils ? tables.tab_bits : tables.tab_input_bits);
    return take(table == kInputRegisters ? tables.tab_input_registers : tables.tab_registers);
}

void CModbusServer::Set(ModbusTable table, int address, const std::vector<uint16_t>& values)
{
    const std::scoped_lock lock(m_mutex);
    const modbus_mapping_t& tables = *m_library->tables;
    if (table <= kDiscreteInputs)
        std::ranges::copy(values, (table == kCoils ? tables.tab_bits : tables.tab_input_bits) + address);
    else
        std::ranges::copy(values,
                          (table == kInputRegisters ? tables.tab_input_registers : tables.tab_registers) + address);
}

std::map<CModbusServer::Request, int> RequestsOfARound(const std::vector<CModbusServer::Request>& log)
{
    std::map<CModbusServer::Request, int> counts;
    for (const CModbusServer::Request& request : log)
        ++counts[request];
    std::vector<int> sorted;
    for (const auto& [request, count] : counts)
        sorted.push_back(count);
    std::ranges::sort(sorted);
    const int rounds = sorted.empty() ? 1 : sorted[sorted.size() / 2];
    std::map<CModbusServer::Request, int> round;
    for (const auto& [request, count] : counts) {
        if (const int times = (count + rounds / 2) / rounds; times > 0)
            round.emplace(request, times);
    }
    return round;
}

void MakeRuntimeFolder(const QString& folder, const QString& portFile)
{
    const QDir installed(ProgramPath("Runtime"));
    for (const QString& entry : installed.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        QFile::link(installed.filePath(entry), folder + '/' + entry);
    PutFile(folder + "/SoftWare.ini", "[COM]\nCOM1=" + QFile::encodeName(portFile) + "\n");
}

CSerialCable::CSerialCable()
{
    const QString panelEnd = m_folder.filePath("panel");
    // Not with QProcess: after its way of forking, ThreadSanitizer no longer sees the locks that this thread takes.
    QByteArray program = "socat";
    QByteArray first = "pty,raw,echo=0,link=" + QFile::encodeName(panelEnd);
    QByteArray second = "pty,raw,echo=0,link=" + QFile::encodeName(PlcEnd());
    const std::array<char*, 4> arguments{program.data(), first.data(), second.data(), nullptr};
    EXPECT_EQ(posix_spawnp(&m_socat, program.data(), nullptr, nullptr, arguments.data(), environ), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(panelEnd) && QFile::exists(PlcEnd()); }, 10'000));
    MakeRuntimeFolder(m_folder.path(), panelEnd);
}

CSerialCable::~CSerialCable()
{
    if (m_socat > 0 && kill(m_socat, SIGKILL) == 0)
        waitpid(m_socat, nullptr, 0);
}
