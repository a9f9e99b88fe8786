// The parts that write rows into tables of a data base.

#include "Content/kit/Kit.h"
#include "Content/templates/Templates.h"
#include "PlavEx/parts/actions/UnitActPassword.h"
#include "PlavEx/parts/actions/files/UnitActDataBase.h"

#include <QFontMetrics>

namespace content {

namespace {

/// A data logger that stands for its part in the editor, under its kind's name.
Part Logger()
{
    Part logger = Make<CUnitActDataBase>();
    auto& action = logger.As<CUnitActDataBase>();
    action.tableOption = true;
    const QSize size = QFontMetrics(QFont()).size(Qt::TextSingleLine, action.GetKindName());
    action.SetStoredRect(Rect::FromSize(0, 0, size.width() + 2 * size.height(), size.height() * 3 / 2));
    return logger;
}

} // namespace

Part StoreWriteTemplate()
{
    return If(Make<CUnitActPassword>(), Logger());
}

Part DataBaseTableTemplate()
{
    return If(Rising(Read(Psb())), Logger());
}

Part AlarmDataBaseTemplate()
{
    Part table = DataBaseTableTemplate();
    auto& logger = *table->GetChild<CUnitActDataBase>(0);
    logger.login.server = "localhost";
    logger.login.dataBase = "Plant";
    logger.tableName = "Alarm";
    return Group(std::move(table).Kind(PartKind::DataBaseItem));
}

} // namespace content
