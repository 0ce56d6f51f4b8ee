/*
 * Scrolls the lines of a text file up the screen, one text box to a line, with a limited set of
 * slots that are refilled as lines leave at the top. Open reads the file and sets up the first
 * boxes, Update moves them by the time passed, and PlaceBox shows, hides or refills each slot.
 * m_Boxes and m_Heights share their slot index and must grow and empty together; m_NextLine is the
 * first line not yet given a box.
 */
#include "dialogs/CreditsWindow.h"

#include "core/ByteBuffer.h"
#include "core/Clock.h"
#include "core/InterfaceClock.h"
#include "core/Log.h"
#include "core/VfsFile.h"
#include "core/VirtualFileSystem.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiManager.h"
#include "gui/InstantTextBox.h"
#include "gui/InstantTextBoxType.h"
#include "gui/WindowRoot.h"

#include <algorithm>

namespace
{
const char* const CREDITS_BACK_BUTTON = "back_button";

std::string ReadCreditsText(const std::string& path)
{
	// A missing file gives empty text, hence no lines and no boxes, while the window can still
	// open.
	if (!CVirtualFileSystem::IsStarted() || !CVirtualFileSystem::FileExists(path))
		return std::string();
	CVfsFile file(path, FILE_BINARY, false, "rb");
	CByteBuffer bytes;
	if (!file.ReadAll(bytes))
		return std::string();
	return std::string(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetSize());
}
}

CCreditsWindow::CCreditsWindow(CGuiManager& gui, std::function<void()> back)
	: m_Gui(gui)
	, m_Back(std::move(back))
	, m_BackCallback(this, &CCreditsWindow::OnBack)
{
}

CCreditsWindow::~CCreditsWindow()
{
	// The boxes were created under the window's root, so they go before the window.
	ReleaseBoxes();
	if (m_Window == nullptr)
		return;
	// The callback is a member of this object, so the button must drop it before the object is
	// gone.
	if (auto* back = dynamic_cast<CGuiControl*>(m_Window->FindButton(CREDITS_BACK_BUTTON)))
		back->Disconnect(&m_BackCallback);
	m_Window->Hide();
	m_Window->Release();
}

std::vector<CreditsLine> CCreditsWindow::SplitLines(std::string_view text)
{
	std::vector<CreditsLine> lines;
	// Empty text gives no lines at all, whereas "a\n" gives two: "a" and an empty one.
	if (text.empty())
		return lines;
	std::size_t start = 0;
	while (true)
	{
		// When no newline is left, find returns npos and the minimum turns it into the end of the
		// text, which also ends the loop below.
		const std::size_t end = std::min(text.find('\n', start), text.size());
		std::string_view line = text.substr(start, end - start);
		if (!line.empty() && line.back() == '\r')
			line.remove_suffix(1);
		// Cut before the bold marker is looked at, so the marker counts towards the length limit.
		line = line.substr(0, MAX_LINE_LENGTH);
		CreditsLine read;
		read.bold = !line.empty() && line.front() == BOLD_MARKER;
		read.text = std::string(read.bold ? line.substr(1) : line);
		lines.push_back(std::move(read));
		if (end == text.size())
			return lines;
		start = end + 1;
	}
}

void CCreditsWindow::ReadFile()
{
	m_Lines = SplitLines(ReadCreditsText(FILE_NAME));
	m_NextLine = 0;
}

void CCreditsWindow::MakeWindow()
{
	// The window is kept from one opening to the next, so the back button is connected only once.
	if (m_Window != nullptr || m_Gui.FindType(WINDOW_TYPE) == nullptr)
		return;
	m_Window = m_Gui.CreateWindow(WINDOW_TYPE);
	if (m_Window == nullptr)
		return;
	if (auto* back = dynamic_cast<CGuiControl*>(m_Window->FindButton(CREDITS_BACK_BUTTON)))
		back->Connect(&m_BackCallback);
}

void CCreditsWindow::ReleaseBoxes()
{
	for (CInstantTextBox* box : m_Boxes)
	{
		box->Hide();
		box->Release();
	}
	m_Boxes.clear();
	m_Heights.clear();
}

CInstantTextBox* CCreditsWindow::MakeBox(float y)
{
	// The line is used up even if no box can be made. The caller must make sure one is left, as
	// the index is not checked here.
	const CreditsLine& line = m_Lines[static_cast<std::size_t>(m_NextLine++)];
	auto* type = dynamic_cast<CInstantTextBoxType*>(m_Gui.FindType(line.bold ? BOLD_TYPE : TEXT_TYPE));
	if (type == nullptr || m_Window == nullptr)
	{
		CLog("credits", __LINE__, LOG_VANTOR_ERROR) << "No credits text box type " << (line.bold ? BOLD_TYPE : TEXT_TYPE) << std::endl;
		return nullptr;
	}
	CInstantTextBox* box = type->CreateInstance(&m_Window->GetRoot(), m_Window->GetSize());
	m_Gui.Register(box);
	box->SetText(line.text);
	box->SetTextPosition(SPoint{0, static_cast<std::int16_t>(y)});
	// Below the show limit a box waits hidden until it scrolls into view.
	box->Hide();
	return box;
}

void CCreditsWindow::Open()
{
	// A new clock and start time keep the time since an earlier opening out of the first step.
	m_Clock.reset(CInterfaceClock::CreateClock());
	m_Clock->Start();
	m_LastTime = m_Clock->GetSeconds();
	ReleaseBoxes();
	ReadFile();
	MakeWindow();
	const int count = std::min(BOX_COUNT, static_cast<int>(m_Lines.size()));
	for (int slot = 0; slot < count; ++slot)
	{
		// Heights grow downwards: slot 0 starts FIRST_OFFSET below the show limit, slot 2 two
		// spacings further down.
		const float y = SHOW_LIMIT + FIRST_OFFSET + static_cast<float>(slot * LINE_SPACING);
		m_Heights.push_back(y);
		m_Boxes.push_back(MakeBox(y));
	}
	if (m_Window != nullptr)
		m_Window->Show();
}

void CCreditsWindow::Close()
{
	// Closing only hides; the boxes stay until the next Open or the destructor releases them.
	if (m_Window != nullptr)
		m_Window->Hide();
	for (CInstantTextBox* box : m_Boxes)
	{
		// A slot holds null when MakeBox found no box type.
		if (box != nullptr)
			box->Hide();
	}
}

void CCreditsWindow::Update()
{
	if (m_Boxes.empty() || m_Clock == nullptr)
		return;
	const double now = m_Clock->GetSeconds();
	// The step follows the time passed and not the number of frames, so the speed is the same at
	// any frame rate.
	const float step = static_cast<float>(now - m_LastTime) * SPEED;
	m_LastTime = now;
	for (std::size_t slot = 0; slot < m_Boxes.size(); ++slot)
	{
		m_Heights[slot] -= step;
		PlaceBox(slot);
	}
}

void CCreditsWindow::PlaceBox(std::size_t slot)
{
	float& y = m_Heights[slot];
	// References into the slot, so a new height or box is stored back at once.
	CInstantTextBox*& box = m_Boxes[slot];
	if (box != nullptr)
	{
		box->SetTextPosition(SPoint{0, static_cast<std::int16_t>(y)});
		if (y < TOP_LIMIT)
			box->Hide();
		else if (y < SHOW_LIMIT)
			box->Show();
	}
	// Lines can remain only when all BOX_COUNT slots are in use, so moving down by that many
	// spacings puts the slot one spacing below the lowest one. With no lines left, the height is
	// held at REST_LIMIT instead of falling on for ever.
	if (y < TOP_LIMIT && m_NextLine < static_cast<int>(m_Lines.size()))
	{
		y += static_cast<float>(BOX_COUNT * LINE_SPACING);
		if (box != nullptr)
			box->Release();
		box = MakeBox(y);
	}
	else if (y < REST_LIMIT)
		y = REST_LIMIT;
}

void CCreditsWindow::OnBack()
{
	// The credits are hidden before the back function runs; that function may be empty.
	Close();
	if (m_Back)
		m_Back();
}
