// A unit status square placed in the scene: rendering queues it for the unit status pass.
#pragma once

#include "graphics/BillboardEntity.h"

class CUnitStatsBillboardType;

class CUnitStatsBillboardEntity : public CBillboardEntity
{
public:
	explicit CUnitStatsBillboardEntity(CUnitStatsBillboardType* type);
	// Leaves the unit status queue when it is still waiting there.
	~CUnitStatsBillboardEntity() override;
};
