/*
 * Reads a chapter from script, keeps its pages in a map by index and moves through them. Build
 * hands each page the chapter's window, exclusive, moveable and country settings, so it has to
 * come after the whole chapter is read. SetPage leaves one page and enters another; Step does so
 * once the current page reports itself complete.
 */
#include "frontend/TutorialChapter.h"

#include "core/Log.h"
#include "country/CountryDatabase.h"
#include "frontend/TutorialPage.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

CTutorialChapter::CTutorialChapter() = default;

CTutorialChapter::~CTutorialChapter() = default;

void CTutorialChapter::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_TITLE: reader.ReadString(m_Title); break;
	case KEYWORD_BUTTONTEXT: reader.ReadString(m_ButtonText); break;
	case KEYWORD_DESC:
		m_Description.emplace_back();
		reader.ReadString(m_Description.back());
		break;
	case KEYWORD_WINDOW: reader.ReadString(m_Window); break;
	case KEYWORD_EXCLUSIVE: reader.ReadBool(m_Exclusive); break;
	case KEYWORD_MOVEABLE: reader.ReadBool(m_Moveable); break;
	case KEYWORD_SAVE_GAME: reader.ReadString(m_SaveGame); break;
	case KEYWORD_INDEX: reader.ReadInt(m_Index); break;
	case KEYWORD_START_DATE: reader.ReadDate(m_StartDate); break;
	case KEYWORD_COUNTRY: ReadCountry(reader); break;
	case KEYWORD_PAGE: AddPage(reader); break;
	default: CPersistent::ReadMember(reader, keyword); break;
	}
}

void CTutorialChapter::ReadCountry(CScriptReader& reader)
{
	const std::string text(reader.GetValueText());
	m_Country = CountryDatabase::GetInstance()->FindTag(text);
	// An unknown tag is logged but still stored; the text "---" passes without a log line.
	if (!m_Country.IsValid() && text != "---")
		CLog("tutorial", __LINE__, LOG_ERROR) << "Unknown country: " << text << " in file: " << reader.GetFileName() << " line "
											  << reader.GetLine() << std::endl;
}

void CTutorialChapter::AddPage(CScriptReader& reader)
{
	auto page = std::make_unique<CTutorialPage>();
	reader.ReadObject(*page);
	if (page->GetIndex() == -1)
	{
		// Counts the pages kept so far, this one not included: the first page gets 0, and after
		// two stored pages the next gets 2. A dropped duplicate does not raise the count.
		page->SetIndex(GetPageCount());
		CLog("tutorial", __LINE__, LOG_ERROR) << "Tutorial page is missing index, assigning it to index: " << page->GetIndex() << std::endl;
	}
	const int index = page->GetIndex();
	if (m_Pages.contains(index))
	{
		CLog("tutorial", __LINE__, LOG_ERROR) << "Tutorial page with index: " << index << " already exists in Chapter with index: " << m_Index
											  << std::endl;
		// The first page of an index stays; this one is destroyed with its unique_ptr.
		return;
	}
	m_Pages.emplace(index, std::move(page));
}

void CTutorialChapter::Build()
{
	for (const auto& [index, page] : m_Pages)
		page->Build(m_Window, m_Exclusive, m_Moveable, m_Country);
}

CTutorialPage* CTutorialChapter::FindPage(int index) const
{
	const auto found = m_Pages.find(index);
	return found != m_Pages.end() ? found->second.get() : nullptr;
}

bool CTutorialChapter::SetPage(int index)
{
	CTutorialPage* next = FindPage(index);
	if (m_CurrentPage != nullptr)
		m_CurrentPage->Leave();
	// Stored even when null, so that a page already left is not left again on the next call.
	m_CurrentPage = next;
	if (next == nullptr)
	{
		CLog("tutorial", __LINE__, LOG_ERROR) << "Failed to set page. Page with index: " << index << " does not exist in chapter: " << m_Index
											  << std::endl;
		return false;
	}
	next->Enter();
	return true;
}

bool CTutorialChapter::Step()
{
	if (m_CurrentPage == nullptr)
		return true;
	if (!m_CurrentPage->CheckComplete())
		return false;
	const int own = m_CurrentPage->GetIndex();
	// A next page of -1 means the following index: page 3 leads to 4, unless it names another.
	const int target = m_CurrentPage->GetNextPage() != -1 ? m_CurrentPage->GetNextPage() : own + 1;
	if (target == own)
		CLog("tutorial", __LINE__, LOG_ERROR) << "Tutorial page " << own << " in chapter " << m_Index
											  << " jumps back to self. Have you managed to write an inf loop?" << std::endl;
	// SetPage returns false when the target has no page, and that is what ends the chapter.
	return !SetPage(target);
}

bool CTutorialChapter::IsPageMinimised() const
{
	return m_CurrentPage != nullptr && m_CurrentPage->IsMinimised();
}
