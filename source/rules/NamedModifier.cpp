/*
 * Gives a modifier its script name and display texts, and lets it become a scaled copy of another.
 */
#include "rules/NamedModifier.h"

#include "rules/Localise.h"

CNamedModifier::CNamedModifier(const std::string& name)
	: m_Name(name)
	, m_LocalisedName(LocaliseKey(name))
{
}

std::string CNamedModifier::GetName() const
{
	return m_LocalisedName;
}

std::string CNamedModifier::GetDescriptionText() const
{
	return LocaliseKey("desc_" + m_Name);
}

void CNamedModifier::SetNames(const std::string& name, const std::string& localisedName)
{
	m_Name = name;
	m_LocalisedName = localisedName;
}

void CNamedModifier::CopyScaled(const CNamedModifier& model, CFixedPoint factor)
{
	// The model's values replace the old ones before scaling, so nothing this modifier held
	// earlier gets into the result.
	CopyValues(model);
	SetNames(model.m_Name, model.m_LocalisedName);
	Scale(factor);
}
