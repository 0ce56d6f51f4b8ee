/*
 * Reads the members of a light type from script into plain fields, then copies them into the
 * record of each light made from it.
 */
#include "graphics/LightType.h"

#include "graphics/Light.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

namespace
{
	SColorValue LightColour(const float values[4])
	{
		return SColorValue{values[0], values[1], values[2], values[3]};
	}

	void CopyVector(const float from[3], float to[3])
	{
		for (int i = 0; i < 3; ++i)
			to[i] = from[i];
	}

	// The comparison is case-sensitive, so "pointlight" gives a spot light, as does a type that
	// never named a kind.
	ELightType LightKind(const std::string& kind)
	{
		if (kind == "DirectionalLight")
			return LIGHT_DIRECTIONAL;
		return kind == "PointLight" ? LIGHT_POINT : LIGHT_SPOT;
	}
}

void CLightType::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_DIFFUSE:
		reader.ReadVector4(m_Diffuse);
		break;
	case KEYWORD_SPECULAR:
		reader.ReadVector4(m_Specular);
		break;
	case KEYWORD_AMBIENT:
		reader.ReadVector4(m_Ambient);
		break;
	case KEYWORD_POSITION:
		reader.ReadVector3(m_Position);
		break;
	case KEYWORD_DIRECTION:
		reader.ReadVector3(m_Direction);
		break;
	case KEYWORD_ATTENUATION:
		reader.ReadVector3(m_Attenuation);
		break;
	case KEYWORD_RANGE:
		reader.ReadFloat(m_Range);
		break;
	case KEYWORD_FALLOFF:
		reader.ReadFloat(m_Falloff);
		break;
	case KEYWORD_THETA:
		reader.ReadFloat(m_Theta);
		break;
	case KEYWORD_PHI:
		reader.ReadFloat(m_Phi);
		break;
	// Kept as text; it becomes a light kind only when a light is created.
	case KEYWORD_LIGHT:
		reader.ReadString(m_Kind);
		break;
	// Members that are not specific to lights go to the base type.
	default:
		CGfxType::ReadMember(reader, keyword);
		break;
	}
}

// The values are copied, so reading the type again later does not change lights already made.
// Angles and ranges are passed on as read, without conversion.
CLight* CLightType::CreateLight() const
{
	CLight* light = new CLight();
	SLight& record = light->GetLight();
	record.type = LightKind(m_Kind);
	record.diffuse = LightColour(m_Diffuse);
	record.specular = LightColour(m_Specular);
	record.ambient = LightColour(m_Ambient);
	CopyVector(m_Position, record.position);
	CopyVector(m_Direction, record.direction);
	record.range = m_Range;
	record.falloff = m_Falloff;
	record.attenuation0 = m_Attenuation[0];
	record.attenuation1 = m_Attenuation[1];
	record.attenuation2 = m_Attenuation[2];
	record.theta = m_Theta;
	record.phi = m_Phi;
	return light;
}
