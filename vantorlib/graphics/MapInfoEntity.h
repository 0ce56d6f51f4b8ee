// The render object of a map info type: placed in the scene like any entity, drawn by the map, never by itself.
#pragma once

#include "graphics/GfxEntity.h"

class CMapInfoEntity : public CGfxEntity
{
public:
	using CGfxEntity::CGfxEntity;

	void Render(CGraphics*, CRenderDevice*, const SMatrix*, float, int16_t) override {}
};
