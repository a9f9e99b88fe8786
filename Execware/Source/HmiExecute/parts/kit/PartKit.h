#pragma once

// What every family of parts is written with.

#include "HmiExecute/core/ActUnit.h"
#include "HmiExecute/core/HmiPic.h"
#include "HmiExecute/core/OperateLog.h"
#include "HmiExecute/core/RecordReader.h"
#include "HmiExecute/core/RunContext.h"
#include "HmiExecute/core/SystemRegisters.h"
#include "HmiExecute/core/UnitFactory.h"
#include "HmiExecute/core/VisualUnit.h"
#include "Platform/Numeric.h"

#include <QCoreApplication>
