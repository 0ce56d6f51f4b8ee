// A light placed in a scene: a 3D render object that carries the lighting values a light type gave it.
#pragma once

#include "graphics/3DObject.h"
#include "graphics/RenderTypes.h"

class CLight : public C3DObject
{
public:
	// A spot light with every other value 0.
	CLight();

	SLight& GetLight() { return m_Light; }
	const SLight& GetLight() const { return m_Light; }

private:
	SLight m_Light;
};
