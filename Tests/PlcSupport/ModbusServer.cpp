/*
 * Plays a PLC for the tests with libmodbus, and a serial line with two pseudo terminals. Start
 * opens a context and runs Serve on a thread, which answers from the tables; Stop joins that
 * thread before it frees the context. The tables, counts, log and refusal are shared with the
 * test's thread under one mutex. For RTU, a server opens the PLC end of a CSerialCable, whose own
 * thread carries the bytes to and from the end named in the runtime folder.
 */
#include "PlcSupport/ModbusServer.h"

#include "Platform/Paths.h"
#include "Support/Test.h"

#include <QDir>

#include <modbus.h>

#include <algorithm>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

// Keeps the libmodbus types out of the header. The tables live as long as this object, the context
// just from Start to Stop, which is how values outlast a stop. The listener stays -1 on a serial
// line, and Serve tells the two kinds of link apart by that.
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

// The tables have 0x10000 entries, one for every address that 16 bits can name.
CModbusServer::CModbusServer(const QString& deviceFile)
    : m_deviceFile(deviceFile), m_library(std::make_unique<Library>(0x10000))
{
    Start();
}

CModbusServer::~CModbusServer()
{
    Stop();
}

// Call it on a stopped server: assigning to m_thread while the old thread is still joinable ends
// the program.
void CModbusServer::Start()
{
    Library& library = *m_library;
    if (m_deviceFile.isEmpty()) {
        library.context = modbus_new_tcp("127.0.0.1", m_port);
        library.listener = modbus_tcp_listen(library.context, 8);
        sockaddr_in address{};
        socklen_t size = sizeof address;
        EXPECT_EQ(getsockname(library.listener, reinterpret_cast<sockaddr*>(&address), &size), 0) << "can't listen";
        // Keeps the port that the system picked for 0, so that a Start after a Stop listens on the
        // same one.
        m_port = ntohs(address.sin_port);
    } else {
        library.context = modbus_new_rtu(QFile::encodeName(m_deviceFile), 19200, 'N', 8, 1);
        modbus_set_slave(library.context, 1);
        EXPECT_EQ(modbus_connect(library.context), 0) << modbus_strerror(errno);
    }
    // Set before the thread starts, or Serve could find it false and end at once.
    m_running = true;
    m_thread = std::thread(&CModbusServer::Serve, this);
}

void CModbusServer::Stop()
{
    // Whoever turns the flag off does the join, so a second Stop, or the destructor after one,
    // returns here.
    if (!m_running.exchange(false))
        return;
    m_thread.join();
    // Comes after the join, because Serve uses the context up to its last round.
    modbus_free(m_library->context);
}

void CModbusServer::Serve()
{
    modbus_t* const context = m_library->context;
    const int listener = m_library->listener;
    // Over TCP the list starts with the listener and grows by the connections; on a serial line it
    // holds the device alone.
    std::vector<pollfd> files{{listener >= 0 ? listener : modbus_get_socket(context), POLLIN}};
    std::array<uint8_t, MODBUS_MAX_ADU_LENGTH> request;
    while (m_running) {
        if (poll(files.data(), files.size(), 10) <= 0)
            continue;
        // A copy, since accepting and closing change the list during the loop.
        for (pollfd file : std::vector(files)) {
            if (file.revents == 0)
                continue;
            if (file.fd == listener) {
                files.push_back({accept4(listener, nullptr, nullptr, SOCK_CLOEXEC), POLLIN});
                continue;
            }
            // One context serves all connections, so it is pointed at this one before the request
            // is read and answered.
            modbus_set_socket(context, file.fd);
            const int length = modbus_receive(context, request.data());
            if (length > 0) {
                // Held until the reply is made, so that Get and Set don't meet a half-written
                // table. The refusal function runs under it too and would deadlock if it called a
                // method that takes the mutex.
                const std::scoped_lock lock(m_mutex);
                ++m_requests;
                // The function follows the header, then come two bytes of address and two of
                // count. Over TCP the header has 7 bytes, so they are at 7, 8 and 10; over RTU it
                // is the station's one byte.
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
                // A connection that ended or failed is dropped. A serial device stays open after a
                // bad frame, as it is the one way in, and a length of 0, a request for another
                // station, gets no answer and no count.
                close(file.fd);
                std::erase_if(files, [&](const pollfd& other) { return other.fd == file.fd; });
            }
        }
    }
    for (const pollfd& file : files)
        close(file.fd);
}

// RequestCount keeps its total.
void CModbusServer::ClearRequestCountsByAddress()
{
    const std::scoped_lock lock(m_mutex);
    m_requestsByAddress.clear();
}

// Replaces the earlier function; an empty one makes the server answer everything again.
void CModbusServer::Refuse(std::function<Refusal(const Request&)> refusal)
{
    const std::scoped_lock lock(m_mutex);
    m_refusal = std::move(refusal);
}

void CModbusServer::StartLog()
{
    const std::scoped_lock lock(m_mutex);
    // Starts an empty log, so entries from an earlier StartLog are gone.
    m_log.emplace();
}

std::vector<CModbusServer::Request> CModbusServer::Log() const
{
    const std::scoped_lock lock(m_mutex);
    // Without a StartLog the result is an empty list.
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

// The address and count aren't checked, so the range must lie within the table size given to the
// constructor.
std::vector<uint16_t> CModbusServer::Get(ModbusTable table, int address, int count) const
{
    const std::scoped_lock lock(m_mutex);
    const modbus_mapping_t& tables = *m_library->tables;
    // Generic because libmodbus keeps bits in bytes and registers in 16-bit words; both come out
    // as words.
    const auto take = [&](const auto* values) {
        return std::vector<uint16_t>(values + address, values + address + count);
    };
    if (table <= kDiscreteInputs)
        return take(table == kCoils ? tables.tab_bits : tables.tab_input_bits);
    return take(table == kInputRegisters ? tables.tab_input_registers : tables.tab_registers);
}

// The values must fit in the table from the address on. In the bit tables each is cut to a byte,
// so pass 0 or 1.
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
    // With the counts 1, 40, 41 and 80 the median taken is 41. An empty log gives 1, though
    // nothing is divided then.
    const int rounds = sorted.empty() ? 1 : sorted[sorted.size() / 2];
    std::map<CModbusServer::Request, int> round;
    for (const auto& [request, count] : counts) {
        // Rounds to the nearest whole number: with 41 rounds, 80 gives (80 + 20) / 41 = 2, 40
        // gives 1, and a single request gives 0 and is left out.
        if (const int times = (count + rounds / 2) / rounds; times > 0)
            round.emplace(request, times);
    }
    return round;
}

void MakeRuntimeFolder(const QString& folder, const QString& portFile)
{
    const QDir installed(ProgramPath("Runtime"));
    // Links the folders but not the files beside them, so the SoftWare.ini written below is a new
    // file and the installed one stays as it is.
    for (const QString& entry : installed.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        QFile::link(installed.filePath(entry), folder + '/' + entry);
    PutFile(folder + "/SoftWare.ini", "[COM]\nCOM1=" + QFile::encodeName(portFile) + "\n");
}

CSerialCable::CSerialCable(int bitsPerCharacter) : m_bitsPerCharacter(bitsPerCharacter)
{
    // In the order of m_ends: the panel's end is 0, the PLC's is 1.
    const std::array<QString, 2> names{m_folder.filePath("panel"), PlcEnd()};
    for (size_t index = 0; index < m_ends.size(); ++index) {
        End& end = m_ends[index];
        end.near = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        // The far side can't be opened until it has been granted and unlocked.
        EXPECT_TRUE(end.near >= 0 && grantpt(end.near) == 0 && unlockpt(end.near) == 0);
        // Held open, so that the line stays up while a program opens and closes it, and raw from the start.
        end.far = open(ptsname(end.near), O_RDWR | O_NOCTTY | O_CLOEXEC);
        termios raw{};
        tcgetattr(end.far, &raw);
        cfmakeraw(&raw);
        tcsetattr(end.far, TCSANOW, &raw);
        // The system picks the terminal's name, so a link gives it a fixed one in the folder.
        EXPECT_TRUE(QFile::link(QString::fromLocal8Bit(ptsname(end.near)), names[index]));
    }
    m_thread = std::jthread([this](const std::stop_token& stop) { Carry(stop); });
    MakeRuntimeFolder(m_folder.path(), names[0]);
}

CSerialCable::~CSerialCable()
{
    if (m_thread.joinable()) {
        m_thread.request_stop();
        // The thread must be done before the ends close, since it polls and writes to them.
        m_thread.join();
    }
    for (const End& end : m_ends) {
        close(end.far);
        close(end.near);
    }
}

void CSerialCable::Carry(const std::stop_token& stop)
{
    using Clock = std::chrono::steady_clock;
    constexpr int kBaudRate = 19200;
    // One direction of the cable: the bytes under way by their time of arrival, and the moment the
    // line has finished with what it was given. A multimap, as two pieces may arrive at the same
    // time.
    struct Way
    {
        std::multimap<Clock::time_point, std::vector<uint8_t>> onTheLine;
        Clock::time_point freeAt;
    };
    std::array<Way, 2> ways;
    while (!stop.stop_requested()) {
        std::array<pollfd, 2> files{pollfd{m_ends[0].near, POLLIN, 0}, pollfd{m_ends[1].near, POLLIN, 0}};
        // Wakes for the next arrival, or after 10 ms to look at the stop request.
        Clock::time_point next = Clock::now() + std::chrono::milliseconds(10);
        for (const Way& way : ways) {
            if (!way.onTheLine.empty())
                next = std::min(next, way.onTheLine.begin()->first);
        }
        // Rounded up, as rounding down would make poll return early and spin until the bytes are
        // due. A time already past would be negative, which poll takes as waiting forever, hence
        // the floor of 0.
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(next - Clock::now());
        poll(files.data(), files.size(), int(std::max<int64_t>(wait.count(), 0)));
        for (size_t from = 0; from < files.size(); ++from) {
            if ((files[from].revents & POLLIN) == 0)
                continue;
            std::vector<uint8_t> bytes(256);
            const ssize_t count = read(files[from].fd, bytes.data(), bytes.size());
            if (count <= 0)
                continue;
            bytes.resize(size_t(count));
            // Each character arrives after it has been on the line.
            Way& way = ways[from];
            // Eight bytes of 11 bits take 88 / 19,200 s, about 4.6 ms. They start when the line is
            // free, so bytes read during an earlier transfer queue behind it, and the piece is
            // delivered whole once its last character is over.
            way.freeAt = std::max(way.freeAt, Clock::now())
                         + std::chrono::microseconds(int64_t(count) * m_bitsPerCharacter * 1'000'000 / kBaudRate);
            way.onTheLine.emplace(way.freeAt, std::move(bytes));
        }
        for (size_t from = 0; from < ways.size(); ++from) {
            auto& onTheLine = ways[from].onTheLine;
            while (!onTheLine.empty() && onTheLine.begin()->first <= Clock::now()) {
                const std::vector<uint8_t>& bytes = onTheLine.begin()->second;
                // What came from one end is written to the near side of the other, where a program
                // reads it from the far side.
                if (write(m_ends[1 - from].near, bytes.data(), bytes.size()) != std::ssize(bytes))
                    ADD_FAILURE() << "the cable lost bytes";
                onTheLine.erase(onTheLine.begin());
            }
        }
    }
}
