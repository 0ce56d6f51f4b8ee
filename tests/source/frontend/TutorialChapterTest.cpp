// The tutorial read from a folder of chapter files, without a game: how pages are numbered, which of two pages of
// one index stays, how chapters follow each other and how a chapter number is clamped.

#include "../application/MountedFolder.h"
#include "CapturedLog.h"
#include "core/LogChannels.h"
#include "frontend/Tutorial.h"
#include "frontend/TutorialChapter.h"
#include "frontend/TutorialPage.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Writes chapter files into a temporary folder, mounts it and constructs a tutorial, which reads
// its chapters from there. The tests then step it with SetChapter and Update and look at the
// current position, the current page and the captured errors. SetChapter takes positions counted
// from 0, while GetChapter takes numbers counted from 1. The folder and the log capture belong to
// the fixture, so a test that reads several times uses the same ones throughout.
class TutorialChapterTest : public ::testing::Test
{
protected:
	// The tutorial of the files (name, text) in a mounted folder's "tutorial" folder.
	std::unique_ptr<CTutorial> Read(const std::vector<std::pair<std::string, std::string>>& files)
	{
		for (const auto& [name, text] : files)
			m_Folder.WriteFile("tutorial/" + name, text);
		// Mounted after the files are written and before the tutorial is made, because the
		// constructor already reads the chapters; no separate load call follows.
		m_Mounted = std::make_unique<CMountedFolder>(m_Folder.Path());
		return std::make_unique<CTutorial>();
	}

	bool Logged(const std::string& text) const
	{
		// Kept in a local so that begin and end come from the same vector.
		const std::vector<std::string> lines = m_Log.On(LOG_ERROR);
		return std::any_of(lines.begin(), lines.end(), [&text](const std::string& line) { return line.find(text) != std::string::npos; });
	}

	// Members are destroyed in reverse order, so the mount goes before the temporary folder it
	// stands on; keep this order.
	CTempDir m_Folder;
	std::unique_ptr<CMountedFolder> m_Mounted;
	CCapturedLog m_Log;
};

// A chapter of the index whose pages have these indexes (-1: none given) and titles "P" + their place in the file.
std::string TutorialChapterText(int index, const std::vector<int>& pages)
{
	std::string text = "chapter = {\n\tindex = " + std::to_string(index) + "\n\tcountry = ---\n";
	for (std::size_t i = 0; i < pages.size(); ++i)
	{
		// The title counts places even where an index is missing or repeated, which lets a test
		// tell which of two pages was kept.
		text += "\tpage = { title = \"P" + std::to_string(i) + "\"";
		if (pages[i] != -1)
			text += " index = " + std::to_string(pages[i]);
		text += " }\n";
	}
	return text + "}\n";
}
}

TEST_F(TutorialChapterTest, PagesAreFiledUnderTheirIndexOrTheirPlaceInTheFile)
{
	// The first page filed under an index stays. In the last row P0 takes 1, P1 has no index and
	// falls back to its place, also 1, so it is dropped, and P2 goes to 5; two pages remain.
	const struct
	{
		std::vector<int> indexes;
		// The pages the chapter holds: index and title.
		std::vector<std::pair<int, std::string>> filed;
		const char* message;
	} cases[] = {
		{{-1, -1, -1}, {{0, "P0"}, {1, "P1"}, {2, "P2"}}, "Tutorial page is missing index, assigning it to index: 2"},
		{{3, 3}, {{3, "P0"}}, "Tutorial page with index: 3 already exists in Chapter with index: 7"},
		{{1, -1, 5}, {{1, "P0"}, {5, "P2"}}, "Tutorial page with index: 1 already exists in Chapter with index: 7"},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.message);
		std::unique_ptr<CTutorial> tutorial = Read({{"a.txt", TutorialChapterText(7, c.indexes)}});
		ASSERT_EQ(tutorial->GetChapterCount(), 1);
		// Asked for by its place among the chapters, not by its index, which is 7 here.
		const CTutorialChapter& chapter = *tutorial->GetChapter(1);
		EXPECT_EQ(chapter.GetPageCount(), static_cast<int>(c.filed.size()));
		for (const auto& [index, title] : c.filed)
		{
			const CTutorialPage* page = chapter.FindPage(index);
			ASSERT_NE(page, nullptr) << index;
			EXPECT_EQ(page->GetTitle(), title);
		}
		EXPECT_TRUE(Logged(c.message));
		// Both are released by hand before the next row. Otherwise the assignment in Read would
		// construct the new mount while the old one still stood, since the old object is destroyed
		// only afterwards.
		tutorial.reset();
		m_Mounted.reset();
	}
}

TEST_F(TutorialChapterTest, AChapterEndsAfterItsLastPageAndTheNextInIndexOrderStartsAtPageOne)
{
	// The second file's chapter comes first by its index.
	std::unique_ptr<CTutorial> tutorial = Read({{"a.txt", TutorialChapterText(2, {1, 2, 0})}, {"b.txt", TutorialChapterText(1, {1})}});
	ASSERT_EQ(tutorial->GetChapterCount(), 2);
	EXPECT_EQ(tutorial->GetChapter(1)->GetIndex(), 1);
	// Position 0 is the chapter of index 1, from b.txt, and it opens at its page 1.
	tutorial->SetChapter(0);
	ASSERT_NE(tutorial->GetCurrentChapter()->GetCurrentPage(), nullptr);
	// After page 1 the chapter looks for page 2. Not finding it is how the end is noticed, so the
	// error is logged in the normal course, and the same call moves on to position 1.
	EXPECT_FALSE(tutorial->Update()) << "a page without conditions and buttons is done at once; the chapter ends";
	EXPECT_TRUE(Logged("Failed to set page. Page with index: 2 does not exist in chapter: 1"));
	ASSERT_EQ(tutorial->GetCurrentPosition(), 1);
	EXPECT_EQ(tutorial->GetCurrentChapter()->GetCurrentPage()->GetIndex(), 1) << "page 0 is shown only when named";
	EXPECT_FALSE(tutorial->Update());
	EXPECT_EQ(tutorial->GetCurrentChapter()->GetCurrentPage()->GetIndex(), 2);
	// Page 3 is missing and no chapter follows, so Update now returns true.
	EXPECT_TRUE(tutorial->Update()) << "after the last chapter";
	EXPECT_TRUE(tutorial->IsFinished());
	EXPECT_TRUE(Logged("Failed to set page. Page with index: 3 does not exist in chapter: 2"));
}

TEST_F(TutorialChapterTest, AChapterPositionIsClampedToTheChaptersThereAre)
{
	std::unique_ptr<CTutorial> tutorial =
		Read({{"a.txt", TutorialChapterText(1, {1}) + TutorialChapterText(2, {1}) + TutorialChapterText(3, {1})}});
	// Three chapters give the positions 0 to 2, so -1 becomes 0 and 9 becomes 2.
	for (const auto& [position, current] : {std::pair{-1, 0}, {0, 0}, {2, 2}, {9, 2}})
	{
		tutorial->SetChapter(position);
		EXPECT_EQ(tutorial->GetCurrentPosition(), current) << position;
	}
}

TEST_F(TutorialChapterTest, WithoutChaptersTheTutorialIsFinishedAtOnce)
{
	// The file is there but holds only a script comment, so reading it yields no chapter.
	std::unique_ptr<CTutorial> tutorial = Read({{"a.txt", "# nothing here\n"}});
	tutorial->SetChapter(0);
	EXPECT_TRUE(tutorial->IsFinished());
	EXPECT_EQ(tutorial->GetCurrentChapter(), nullptr);
	EXPECT_TRUE(tutorial->Update());
}

TEST_F(TutorialChapterTest, APageThatNamesItselfIsEnteredAgain)
{
	std::unique_ptr<CTutorial> tutorial = Read({{"a.txt", "chapter = { index = 1 country = --- page = { index = 1 trigger = { page = 1 } } }\n"}});
	tutorial->SetChapter(0);
	// The trigger gives a target and no condition, so the page is done at the first Update. The
	// jump to itself is logged as an error but still carried out.
	EXPECT_FALSE(tutorial->Update());
	EXPECT_TRUE(Logged("Tutorial page 1 in chapter 1 jumps back to self. Have you managed to write an inf loop?"));
	ASSERT_NE(tutorial->GetCurrentChapter()->GetCurrentPage(), nullptr);
	EXPECT_FALSE(tutorial->GetCurrentChapter()->GetCurrentPage()->IsCompleted()) << "entered afresh";
}
