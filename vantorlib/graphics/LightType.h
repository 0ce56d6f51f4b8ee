// A light of a ".gfx" file's "lightTypes" block: the colours, geometry and kind that lights made from it carry.
#pragma once

#include <string>

#include "graphics/GfxType.h"

class CLight;

class CLightType : public CGfxType
{
public:
	// The colours, vectors, ranges and angles as written; "light" names the kind.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// A light type holds no device resources.
	void Load(CGraphics*) override {}
	void Unload(CGraphics*) override {}

	// A new light with the type's values, owned by the caller: "SpotLight", "DirectionalLight" and
	// "PointLight" (exactly so) give their kinds, anything else a spot light.
	CLight* CreateLight() const;

private:
	float m_Diffuse[4] = {};
	float m_Specular[4] = {};
	float m_Ambient[4] = {};
	float m_Position[3] = {};
	float m_Direction[3] = {};
	float m_Attenuation[3] = {};
	float m_Falloff = 0.0f;
	float m_Range = 0.0f;
	float m_Theta = 0.0f;
	float m_Phi = 0.0f;
	std::string m_Kind;
};
