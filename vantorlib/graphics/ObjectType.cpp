/*
 * Gives the neutral answers of an object type without geometry: zero bounds, -1 for no hit or
 * height, always visible, no distance limit. Derived types override what they can answer better.
 * It also reads the shadow key and passes other keys on to CGfxType, so an override of ReadMember
 * has to end here for the key to work.
 */
#include "graphics/ObjectType.h"

#include <limits>

#include "graphics/GfxEntity.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

void CObjectType::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_SHADOW_EFFECT)
		reader.ReadBool(m_CastsShadow);
	else
		CGfxType::ReadMember(reader, keyword);
}

void CObjectType::ComputeBoundingBox()
{
	m_BoxMin = SVector4();
	m_BoxMax = SVector4();
}

void CObjectType::ComputeBoundingSphere()
{
	m_SphereCentre = SVector4();
	m_SphereRadius = 0.0f;
}

CRenderObject* CObjectType::CreateInstance()
{
	return new CGfxEntity(this);
}

float CObjectType::IntersectRay(const SVector3&, const SVector3&, bool) const
{
	return -1.0f;
}

float CObjectType::GetHeightAt(float, float) const
{
	return -1.0f;
}

bool CObjectType::GetOwnBox(SVector3& low, SVector3& high) const
{
	// Bounds never computed stay zero.
	const bool computed = m_BoxMin.x != 0.0f || m_BoxMin.y != 0.0f || m_BoxMin.z != 0.0f || m_BoxMax.x != 0.0f || m_BoxMax.y != 0.0f ||
		m_BoxMax.z != 0.0f;
	// An all-zero box counts as unknown and an inverted one as invalid; both leave low and high
	// untouched. A flat box such as (0, 0, 0) to (1, 1, 0) passes.
	if (!computed || m_BoxMin.x > m_BoxMax.x || m_BoxMin.y > m_BoxMax.y || m_BoxMin.z > m_BoxMax.z)
		return false;
	low = {m_BoxMin.x, m_BoxMin.y, m_BoxMin.z};
	high = {m_BoxMax.x, m_BoxMax.y, m_BoxMax.z};
	return true;
}

bool CObjectType::IsVisible(const SMatrix&, const CViewport*) const
{
	return true;
}

float CObjectType::GetMaxDistance() const
{
	return std::numeric_limits<float>::max();
}
