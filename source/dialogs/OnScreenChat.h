// The chat of a running multiplayer game as the global chat window, which also writes every line this player can see
// over the map, where each row stays for ten seconds.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "chat/ChatWindow.h"

class CListBox;
class CWindowHandle;

class COnScreenChat : public CChatWindow
{
public:
	// How long a row stays over the map, in milliseconds.
	static constexpr int64_t ROW_LIFETIME_MS = 10000;

	// The clock gives the in-game state's monotonic seconds.
	COnScreenChat(CSession* session, CScene* scene, CGuiManager& gui, CGraphics& graphics, std::function<double()> clock);
	~COnScreenChat() override;

	// Appends the text in the colour (a colour letter after 0xA7), wrapped over as many rows as it needs.
	void AddLine(const std::string& text, char colour);
	using CChatWindow::AddLine;
	// The notice shows over the map too.
	void AddNotice(const std::string& text) override;
	// Each frame: the rows stand below the icons under the top bar, and the oldest row goes once its ten seconds are
	// over; at most one row a frame.
	void Update();
	// The lowest edge of the icons shown under the top bar (the alerts and the requests waiting under them), which
	// the rows over the map stay below; none for the place the window's type gives.
	void SetIconsBottom(std::function<int()> iconsBottom) { m_IconsBottom = std::move(iconsBottom); }

	CListBox* GetList() const { return m_List; }
	CFixedWindow* GetOnScreenWindow() const { return m_Window; }
	// The text of each row, oldest first.
	std::vector<std::string> GetRowTexts() const;

protected:
	bool Rebuild() override;
	void AddMessage(const std::string& text, int32_t sender, int32_t channel, int colour, bool timeStamp, int32_t receiver) override;

private:
	void CreateOnScreenWindow();
	void DestroyOnScreenWindow();
	void HideScrollbar();
	// The line this player sees over the map for the message; empty when it is not for him.
	std::string OnScreenText(const std::string& text, int32_t sender, int32_t channel, int32_t receiver);
	int64_t NowMs() const;

	std::function<double()> m_Clock;
	std::function<int()> m_IconsBottom;
	CFixedWindow* m_Window = nullptr;
	CListBox* m_List = nullptr;
	// The rows shown (the list owns them) and the time each was added, oldest first.
	std::deque<CWindowHandle*> m_Rows;
	std::deque<int64_t> m_Stamps;
};

// Replaces the global chat window by an on-screen chat.
void CreateOnScreenChat(CSession* session, CScene* scene, CGuiManager& gui, CGraphics& graphics, std::function<double()> clock);
