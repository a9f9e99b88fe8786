#include "PlavEx/parts/PartFamilies.h"
#include "PlavEx/parts/UnitFactory.h"
#include "PlavEx/parts/actions/UnitActCopyFile.h"
#include "PlavEx/parts/actions/UnitActData.h"
#include "PlavEx/parts/actions/UnitActDataAssign.h"
#include "PlavEx/parts/actions/UnitActDatalocationInput.h"
#include "PlavEx/parts/actions/UnitActEdge.h"
#include "PlavEx/parts/actions/UnitActExponent.h"
#include "PlavEx/parts/actions/UnitActInput.h"
#include "PlavEx/parts/actions/UnitActJump.h"
#include "PlavEx/parts/actions/UnitActLcd.h"
#include "PlavEx/parts/actions/UnitActLight.h"
#include "PlavEx/parts/actions/UnitActNot.h"
#include "PlavEx/parts/actions/UnitActOpenpassword.h"
#include "PlavEx/parts/actions/UnitActOpteCompare.h"
#include "PlavEx/parts/actions/UnitActOpteGeneral.h"
#include "PlavEx/parts/actions/UnitActOpteLogic.h"
#include "PlavEx/parts/actions/UnitActPassword.h"
#include "PlavEx/parts/actions/UnitActRtc.h"
#include "PlavEx/parts/actions/UnitActSpecial.h"
#include "PlavEx/parts/actions/UnitActWindow.h"
#include "PlavEx/parts/actions/data/UnitActArray.h"
#include "PlavEx/parts/actions/data/UnitActQueue.h"
#include "PlavEx/parts/actions/data/UnitActStruct.h"
#include "PlavEx/parts/actions/data/UnitSimArray.h"
#include "PlavEx/parts/actions/files/UnitActDataBase.h"
#include "PlavEx/parts/actions/files/UnitActDelFile.h"
#include "PlavEx/parts/actions/files/UnitActDownFile.h"
#include "PlavEx/parts/actions/files/UnitActEnumerate.h"
#include "PlavEx/parts/actions/files/UnitActIO.h"
#include "PlavEx/parts/actions/files/UnitLog.h"
#include "PlavEx/parts/actions/input/UnitActInputchar.h"
#include "PlavEx/parts/actions/input/UnitActInputdata.h"
#include "PlavEx/parts/actions/input/UnitActSpell.h"
#include "PlavEx/parts/actions/panel/UnitActBeep.h"
#include "PlavEx/parts/actions/panel/UnitActBenchmark.h"
#include "PlavEx/parts/actions/panel/UnitActCall.h"
#include "PlavEx/parts/actions/panel/UnitActCode.h"
#include "PlavEx/parts/actions/panel/UnitActComsend.h"
#include "PlavEx/parts/actions/panel/UnitActInvokeMacroFunc.h"
#include "PlavEx/parts/actions/values/UnitActAnimal.h"
#include "PlavEx/parts/actions/values/UnitActConvert.h"
#include "PlavEx/parts/actions/values/UnitActCounter.h"
#include "PlavEx/parts/actions/values/UnitActFor.h"
#include "PlavEx/parts/actions/values/UnitActFormat.h"
#include "PlavEx/parts/actions/values/UnitActPulse.h"
#include "PlavEx/parts/actions/values/UnitActRange.h"
#include "PlavEx/parts/actions/values/UnitActTriangle.h"

void AddActionParts(CUnitFactory& factory)
{
    factory.Add<CUnitActATriangle>(TypeId::ActATriangle);
    factory.Add<CUnitActAnimalRotate>(TypeId::ActAnimalRotate);
    factory.Add<CUnitActAnimalRotateEx>(TypeId::ActAnimalRotateEx);
    factory.Add<CUnitActArray>(TypeId::ActArray);
    factory.Add<CUnitActBeep>(TypeId::ActBeep);
    factory.Add<CUnitActBenchmark>(TypeId::ActBenchmark);
    factory.Add<CUnitActCall>(TypeId::ActCall);
    factory.Add<CUnitActCode>(TypeId::ActCode);
    factory.Add<CUnitActComsend>(TypeId::ActComsend);
    factory.Add<CUnitActConvert>(TypeId::ActConvert);
    factory.Add<CUnitActConvertEx>(TypeId::ActConvertEx);
    factory.Add<CUnitActCopyFile>(TypeId::ActCopyFile);
    factory.Add<CUnitActCounter>(TypeId::ActCounter);
    factory.Add<CUnitActDataAssign>(TypeId::ActDataAssign);
    factory.Add<CUnitActDataBase>(TypeId::ActDataBase);
    factory.Add<CUnitActDataValue>(TypeId::ActDataValue);
    factory.Add<CUnitActDatalocationInput>(TypeId::ActDatalocationInput);
    factory.Add<CUnitActDelFile>(TypeId::ActDelFile);
    factory.Add<CUnitActDownFile>(TypeId::ActDownFile);
    factory.Add<CUnitActEdge>(TypeId::ActEdge);
    factory.Add<CUnitActEnumerate>(TypeId::ActEnumerate);
    factory.Add<CUnitActExponentPow>(TypeId::ActExponentPow);
    factory.Add<CUnitActExponentSqrt>(TypeId::ActExponentSqrt);
    factory.Add<CUnitActFor>(TypeId::ActFor);
    factory.Add<CUnitActFormat>(TypeId::ActFormat);
    factory.Add<CUnitActIOExport>(TypeId::ActIOExport);
    factory.Add<CUnitActIOImport>(TypeId::ActIOImport);
    factory.Add<CUnitActInput>(TypeId::ActInput);
    factory.Add<CUnitActInputchar>(TypeId::ActInputchar);
    factory.Add<CUnitActInputdata>(TypeId::ActInputdata);
    factory.Add<CUnitActInputdataDDW>(TypeId::ActInputdataDDW);
    factory.Add<CUnitActInvokeMacroFunc>(TypeId::ActInvokeMacroFunc);
    factory.Add<CUnitActJump>(TypeId::ActJump);
    factory.Add<CUnitActLcd>(TypeId::ActLcd);
    factory.Add<CUnitActLight>(TypeId::ActLight);
    factory.Add<CUnitActNot>(TypeId::ActNot);
    factory.Add<CUnitActOpenpassword>(TypeId::ActOpenpassword);
    factory.Add<CUnitActOpteCompare>(TypeId::ActOpteCompare);
    factory.Add<CUnitActOpteGeneral>(TypeId::ActOpteGeneral);
    factory.Add<CUnitActOpteLogic>(TypeId::ActOpteLogic);
    factory.Add<CUnitActPassword>(TypeId::ActPassword);
    factory.Add<CUnitActPulse>(TypeId::ActPulse);
    factory.Add<CUnitActQueueLocate>(TypeId::ActQueueLocate);
    factory.Add<CUnitActQueuePick>(TypeId::ActQueuePick);
    factory.Add<CUnitActQueueRecord>(TypeId::ActQueueRecord);
    factory.Add<CUnitActQueueSearch>(TypeId::ActQueueSearch);
    factory.Add<CUnitActRange>(TypeId::ActRange);
    factory.Add<CUnitActRtc>(TypeId::ActRtc);
    factory.Add<CUnitActSpecial>(TypeId::ActSpecial);
    factory.Add<CUnitActSpell>(TypeId::ActSpell);
    factory.Add<CUnitActStruct>(TypeId::ActStruct);
    factory.Add<CUnitActTriangle>(TypeId::ActTriangle);
    factory.Add<CUnitActWindow>(TypeId::ActWindow);
    factory.Add<CUnitLog>(TypeId::Log);
    factory.Add<CUnitSimArray>(TypeId::SimArray);
}
