/*
 * Ties a unit status square to the shared queue: its destructor takes it out, so the queue keeps
 * no dangling pointer.
 */
#include "maprender/UnitStatsBillboardEntity.h"

#include <algorithm>

#include "maprender/UnitStatsBillboardType.h"
#include "maprender/UnitStatusBillboardQueue.h"

CUnitStatsBillboardEntity::CUnitStatsBillboardEntity(CUnitStatsBillboardType* type)
	: CBillboardEntity(type)
{
}

CUnitStatsBillboardEntity::~CUnitStatsBillboardEntity()
{
	std::erase(GetUnitStatusBillboardQueue(), this);
}
