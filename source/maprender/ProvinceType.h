// "provinceType": a declaration the ".gfx" files may hold for provinces; it has no keys and draws nothing itself.
#pragma once

#include "graphics/ObjectType.h"

class CProvinceType : public CObjectType
{
public:
	void Load(CGraphics*) override {}
	void Unload(CGraphics*) override {}
};
