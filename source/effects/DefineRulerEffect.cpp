/*
 * Turns a ruler block into a ruler of the scope's country, or into the text that announces one.
 * The reading step fills the fields, with 0 or an empty text standing for a value not given.
 * Execute and GetText both go through Draw, which takes one number from the scope's generator and
 * makes its further draws from a generator of its own. The text therefore names the ruler later
 * made only if both calls find the scope's generator in the same state and pass the same flag.
 */
#include "effects/DefineRulerEffect.h"

#include "core/MersenneTwister.h"
#include "country/Country.h"
#include "country/Monarch.h"
#include "effects/ScriptScope.h"
#include "rules/Localise.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/TextObject.h"

#include <algorithm>

namespace
{
// The highest skill a script may give before the ruler's limits.
constexpr int TOP_SKILL = 10;

int ReadNumber(CScriptReader& reader)
{
	int value = 0;
	reader.ReadInt(value);
	return value;
}

// A signed draw modulo n, keeping the draw's sign.
int DrawModulo(CMersenneTwister& generator, int n)
{
	// The remainder has the sign of the draw, so n = 7 gives -6 to 6. n must not be 0, which Draw
	// ensures by testing the skill against TOP_SKILL first.
	return generator.Next() % n;
}
}

void CDefineRulerEffect::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_ID:
		m_Id = ReadNumber(reader);
		break;
	case KEYWORD_NAME:
		m_Name = std::string(reader.GetValueText());
		break;
	case KEYWORD_DIP:
		m_DIP = ReadNumber(reader);
		break;
	case KEYWORD_MIL:
		m_MIL = ReadNumber(reader);
		break;
	case KEYWORD_ADM:
		m_ADM = ReadNumber(reader);
		break;
	case KEYWORD_REBEL:
		m_Rebel = reader.GetValueText() == "yes";
		break;
	case KEYWORD_FEMALE:
		m_Female = reader.GetValueText() == "yes";
		break;
	case KEYWORD_PICTURE:
		m_Picture = std::string(reader.GetValueText());
		break;
	default:
		break;
	}
	reader.SkipValue();
}

CDefineRulerEffect::SRuler CDefineRulerEffect::Draw(CScriptScope& scope, int flag) const
{
	SRuler ruler{m_Name, m_DIP, m_MIL, m_ADM};
	CMersenneTwister generator;
	// The sum is made unsigned so that it wraps instead of overflowing. The flag gives two event
	// options different rulers from the same scope draw.
	generator.Seed(static_cast<int32_t>(static_cast<uint32_t>(scope.GetRandom().GetNext()) + static_cast<uint32_t>(flag)));
	int* skills[] = {&ruler.dip, &ruler.mil, &ruler.adm};
	if (!m_Rebel && ruler.name.empty())
	{
		ruler.name = Localise("LOCAL_LEADER");
		// A skill of 4 leaves a modulus of 6, so it moves by -5 to 5 and ends between -1 and 9.
		for (int* skill : skills)
		{
			// A skill of 10 or more has no room to rise; the limit makes it 9 in any case.
			if (*skill < TOP_SKILL)
				*skill += DrawModulo(generator, TOP_SKILL - *skill);
		}
	}
	// Comes second, so that a skill the local leader's draw brought to exactly 0 is drawn anew
	// like one not given.
	for (int* skill : skills)
	{
		if (*skill == 0)
			*skill = DrawModulo(generator, 7) + CMonarch::MIN_SKILL;
	}
	return ruler;
}

void CDefineRulerEffect::Execute(CScriptScope& scope, int flag)
{
	SRuler ruler = Draw(scope, flag);
	for (int* skill : {&ruler.dip, &ruler.mil, &ruler.adm})
		*skill = std::max(std::min(*skill, CMonarch::MAX_SKILL), CMonarch::MIN_SKILL);
	// Looked up after Draw, so the scope's generator advances by one even when there is no country
	// to receive the ruler.
	CCountry* country = scope.GetCountry().IsValid() ? scope.FindCountry() : nullptr;
	if (country == nullptr)
		return;
	auto monarch = std::make_unique<CMonarch>(scope.GetCountry());
	if (m_Id != 0)
		monarch->Create(CIdPair(CMonarch::ID_TYPE, static_cast<uint32_t>(m_Id)));
	else
		monarch->AssignNextId();
	monarch->SetName(ruler.name);
	monarch->SetFemale(m_Female);
	monarch->SetSkills(ruler.dip, ruler.mil, ruler.adm);
	if (!m_Picture.empty())
		monarch->SetMonarchPicture(m_Picture);
	// Hands over ownership, so everything must be set on the monarch before this call.
	country->SetMonarch(std::move(monarch), true);
}

std::string CDefineRulerEffect::GetText(CScriptScope& scope, const std::string&, int flag)
{
	if (m_Rebel)
		return std::string();
	SRuler ruler = Draw(scope, flag);
	for (int* skill : {&ruler.dip, &ruler.mil, &ruler.adm})
		*skill = std::min(*skill, CMonarch::MAX_SKILL);
	CTextObject text("DEFINE_RULER_EFFECT");
	text.AddVariable("NAME", "\xA7Y" + ruler.name + "\xA7W");
	text.AddVariable("ADM", std::to_string(ruler.adm));
	text.AddVariable("MIL", std::to_string(ruler.mil));
	text.AddVariable("DIP", std::to_string(ruler.dip));
	return Line(LocaliseText(text));
}
