/*
 * Reads a tag, has the game state hand the scope's country over to it and moves the scope along.
 * An invalid tag leaves both Execute and GetText with nothing to do.
 */
#include "effects/ChangeTagEffect.h"

#include "effects/ScriptScope.h"
#include "gamestate/GameState.h"
#include "rules/Localise.h"
#include "script/TextObject.h"
#include "script/Token.h"

void CChangeTagEffect::ReadValue(const CToken& value)
{
	m_Tag = ReadTagValue(value);
	if (!m_Tag.IsValid())
		ReportValue("Bad tag in change tag effect " + value.text);
}

void CChangeTagEffect::Execute(CScriptScope& scope, int)
{
	// The scope's own tag must name a country as well: "---" has nothing to hand over.
	if (!m_Tag.IsValid() || !scope.GetCountry().IsValid() || scope.GetCountry() == m_Tag)
		return;
	CGameState::GetInstance()->ChangeTag(scope.GetCountry(), m_Tag);
	// Comes after ChangeTag, which still needs the old tag from the scope; done earlier, both
	// arguments would name the new country.
	scope.SetCountry(m_Tag);
}

std::string CChangeTagEffect::GetText(CScriptScope&, const std::string&, int)
{
	if (!m_Tag.IsValid())
		return std::string();
	CTextObject text("TAG_CHANGE");
	text.AddVariable("NEW", "\xA7Y" + m_Tag.GetName() + "\xA7W");
	return Line(LocaliseText(text));
}
