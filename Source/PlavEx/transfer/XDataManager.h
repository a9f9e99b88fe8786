#pragma once

#include <QCoreApplication>

#include <vector>

class CTArchive;

enum class FieldType : uint16_t { Bit = 0, Byte = 1, Word = 2, DWord = 3, Float = 4 };

/// A table into which a data logger writes.
struct CXDataTable
{
    struct Field
    {
        QString name;
        FieldType type = FieldType::Word;
        uint16_t length = 0;
    };

    QString name;
    /// The runtime adds an identity column.
    bool autoId = false;
    /// The runtime adds a column for the date and time.
    bool withTime = false;
    std::vector<Field> fields;
};

/// Where a data base is, and how it is entered.
struct DataBaseLogin
{
    QString server;
    QString dataBase;
    QString user;
    QString password;
};

/// The data bases and tables of all data loggers of one simulator image.
class CXDataManager
{
    Q_DECLARE_TR_FUNCTIONS(CXDataManager)

public:
    /// Answers the table's handle: the data base's index in the high word, the table's in the low one. The first
    /// registration of a data base or a table holds. A name too long for the image raises CArchiveException.
    uint32_t AddField(const DataBaseLogin& login, const CXDataTable& table);
    int GetCount() const { return int(m_dataBases.size()); }
    void WriteDownload(CTArchive& ar) const;

private:
    struct CXDataBase
    {
        DataBaseLogin login;
        std::vector<CXDataTable> tables;
    };

    std::vector<CXDataBase> m_dataBases;
};
