#include "script/TextAgreementReference.h"

#include "script/TextDatabase.h"
#include "script/TextEntry.h"
#include "script/TextLog.h"
#include "script/TextVariableReference.h"

namespace
{
	// Agreement references being rendered on this thread, one inside the other, and whether
	// that chain has been cut as a loop: then every reference renders empty until it unwinds.
	thread_local int g_Depth = 0;
	thread_local bool g_Looped = false;

	class CDepthGuard
	{
	public:
		CDepthGuard() { ++g_Depth; }
		~CDepthGuard()
		{
			if (--g_Depth == 0)
			{
				g_Looped = false;
			}
		}
		CDepthGuard(const CDepthGuard&) = delete;
		CDepthGuard& operator=(const CDepthGuard&) = delete;
	};
}

std::unique_ptr<CTextElement> CTextAgreementReference::Clone() const
{
	return std::make_unique<CTextAgreementReference>(*this);
}

std::string CTextAgreementReference::Render(const TextVariableList& variables, const CTextAttributes& selector) const
{
	const CTextVariable* variable = FindTextVariable(variables, m_Name);
	if (variable == nullptr)
	{
		return CTextVariableReference::RenderUnbound(m_Name);
	}
	if (g_Looped)
	{
		return std::string();
	}
	if (g_Depth >= MAX_DEPTH)
	{
		g_Looped = true;
		LogText(LOG_VANTOR_ERROR, __LINE__, "TEXT ERROR: Agreement with $" + m_Key + "#" + m_Name + "$ leads back into itself\n");
		return std::string();
	}
	CDepthGuard guard;
	CTextAttributes attributes = variable->GetAttributes(selector);
	attributes.language = selector.language;
	return m_Database->Lookup(m_Key).Render(variables, attributes);
}
