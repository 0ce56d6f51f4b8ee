/*
 * Keeps a chat's lines in two separate forms: copies of the line objects, announced to listeners,
 * and plain text in an editor for display. Adding to one does not touch the other.
 */
#include "chat/ChatBuffer.h"

#include "chat/ChatLine.h"
#include "gui/TextEditor.h"
#include "script/IdRegistry.h"

CChatBuffer::CChatBuffer(std::string name, const CIdPair& pair)
	: m_Name(std::move(name))
	, m_TextDisplay(std::make_unique<CTextEditor>(nullptr, nullptr))
{
	Create(pair);
	m_TextDisplay->SetMaxLength(DISPLAY_MAX_LENGTH);
}

CChatBuffer::~CChatBuffer() = default;

// An object of another type under the pair counts as not found. When a buffer is found, owned,
// name and maxLines go unused.
CChatBuffer& CChatBuffer::FindOrMake(const CIdPair& pair, std::string name, uint16_t maxLines, std::unique_ptr<CChatBuffer>& owned)
{
	if (auto* found = dynamic_cast<CChatBuffer*>(FindObjectById(pair)))
		return *found;
	owned = std::make_unique<CChatBuffer>(std::move(name), pair);
	owned->SetMaxLines(maxLines);
	return *owned;
}

void CChatBuffer::AddLine(const CChatLine& line)
{
	m_Lines.push_back(line.Clone());
	m_Listeners.Tell(*m_Lines.back());
}

void CChatBuffer::AppendText(const std::string& text)
{
	m_TextDisplay->CaretToTextEnd();
	// The break goes before the text, so none trails: "a" and "b" give "a\nb".
	m_TextDisplay->InsertText(m_FirstLine ? text : "\n" + text);
	m_FirstLine = false;
}

void CChatBuffer::AddDisplayListener(CGuiCallback* listener)
{
	m_TextDisplay->Connect(listener);
}

void CChatBuffer::RemoveDisplayListener(CGuiCallback* listener)
{
	m_TextDisplay->Disconnect(listener);
}
