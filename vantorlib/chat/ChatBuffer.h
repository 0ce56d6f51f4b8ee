// The received chat of one screen (the game setup, the running game, the lobby chat): its lines in order of
// arrival, the views listening for new ones, and a plain text display for notices written straight into it.
#pragma once

#include "chat/ChatBufferListener.h"
#include "gui/Subject.h"
#include "script/Id.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

class CChatLine;
class CChatSenderCheck;
class CGuiCallback;
class CTextEditor;

class CChatBuffer : public CId
{
public:
	// The fixed ids of the three buffers, alike on every machine.
	static constexpr CIdPair GAME_BUFFER_ID{22, 26};
	static constexpr CIdPair LOBBY_BUFFER_ID{43, 40};
	// The lines the running game's buffer keeps.
	static constexpr uint16_t GAME_BUFFER_LINES = 10;
	// The longest text the display takes.
	static constexpr int DISPLAY_MAX_LENGTH = 250;

	CChatBuffer(std::string name, const CIdPair& pair);
	~CChatBuffer() override;
	CChatBuffer(const CChatBuffer&) = delete;
	CChatBuffer& operator=(const CChatBuffer&) = delete;

	// The buffer registered under the id; when none is, a new one of that name and line count, which owned keeps.
	static CChatBuffer& FindOrMake(const CIdPair& pair, std::string name, uint16_t maxLines, std::unique_ptr<CChatBuffer>& owned);

	// Keeps a copy of the line and hands that copy to every listener, first registered first.
	void AddLine(const CChatLine& line);
	// Appends the text to the display, on a new line after the first.
	void AppendText(const std::string& text);

	void AddListener(CChatBufferListener* listener) { m_Listeners.Connect(listener); }
	void RemoveListener(CChatBufferListener* listener) { m_Listeners.Disconnect(listener); }
	// The display's listeners hear of every text appended.
	void AddDisplayListener(CGuiCallback* listener);
	void RemoveDisplayListener(CGuiCallback* listener);

	// How many lines a view of the buffer shows before it drops its oldest.
	uint16_t GetMaxLines() const { return m_MaxLines; }
	void SetMaxLines(uint16_t value) { m_MaxLines = value; }

	// The check that lines from other machines pass before the host takes them; none lets every line in. The buffer
	// does not own it.
	void SetSenderCheck(CChatSenderCheck* check) { m_SenderCheck = check; }
	CChatSenderCheck* GetSenderCheck() const { return m_SenderCheck; }

	const std::string& GetName() const { return m_Name; }
	const std::deque<std::unique_ptr<CChatLine>>& GetLines() const { return m_Lines; }
	CTextEditor& GetTextDisplay() { return *m_TextDisplay; }

private:
	class CListeners : public CSubject<CChatBufferListener>
	{
	public:
		void Tell(const CChatLine& line)
		{
			Notify([&line](CChatBufferListener* listener) { listener->OnChatLine(line); });
		}
	};

	std::string m_Name;
	CListeners m_Listeners;
	std::deque<std::unique_ptr<CChatLine>> m_Lines;
	std::unique_ptr<CTextEditor> m_TextDisplay;
	CChatSenderCheck* m_SenderCheck = nullptr;
	bool m_FirstLine = true;
	uint16_t m_MaxLines = 5;
};
