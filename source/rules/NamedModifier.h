// A modifier with a script name and its localised name: static and event modifiers, and the base of every definition with rule effects.
#pragma once

#include "rules/Modifier.h"

#include <string>

class CNamedModifier : public CModifier
{
public:
	CNamedModifier() = default;
	// Renders the localised name of the name now, in the current language.
	explicit CNamedModifier(const std::string& name);

	// The localised name.
	std::string GetName() const override;
	// The localised text of "desc_" and the name, rendered at each call.
	virtual std::string GetDescriptionText() const;

	const std::string& GetScriptName() const { return m_Name; }
	const std::string& GetLocalisedName() const { return m_LocalisedName; }
	// Gives a scaled copy of a definition the definition's names.
	void SetNames(const std::string& name, const std::string& localisedName);
	// Becomes the model's values scaled by the factor, under the model's names.
	void CopyScaled(const CNamedModifier& model, CFixedPoint factor);

private:
	std::string m_Name;
	std::string m_LocalisedName;
};
