/*
 * Maps words to token numbers through a hash index, and numbers back to text through a table
 * indexed by number. Both are filled at the first call of EnsureKeywordLookup, which the
 * tokenizer's constructor makes, and grow as RegisterDynamicKeyword adds names with the next
 * numbers. FindKeyword takes no lock and builds nothing, so the lookup must be built before it is
 * asked. A generation counter moves with each build, registration and reset, which tells readers
 * to drop the answers they remember.
 */
#include "script/KeywordRegistry.h"

#include "core/CriticalSection.h"
#include "core/Log.h"
#include "core/SystemInterface.h"
#include "script/KeywordIndex.h"
#include "script/Token.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace
{
	// Only the texts are taken here: the numbers follow from the position, so the list must keep
	// "id" first and the rest in unbroken number order, or StaticKeywordNumber would disagree with
	// the enum in Keywords.h.
	const char* const STATIC_KEYWORDS[] = {
#define VANTOR_KEYWORD(name, number, text) text,
#include "script/KeywordList.inc"
#undef VANTOR_KEYWORD
	};
	constexpr int STATIC_KEYWORD_COUNT = static_cast<int>(sizeof(STATIC_KEYWORDS) / sizeof(STATIC_KEYWORDS[0]));
	constexpr int LAST_STATIC_NUMBER = TOKEN_FIRST_DYNAMIC - 1;
	// The built-in keywords fill 21 to 2009 exactly: one more would take the number of the first
	// dynamic keyword and be read back as whatever a database registered first.
	static_assert(TOKEN_FIRST_KEYWORD - 2 + STATIC_KEYWORD_COUNT <= LAST_STATIC_NUMBER,
		"too many built-in keywords: reuse an existing keyword");
	constexpr size_t MAX_DYNAMIC_TEXT = 255;

	// Index 0 is "id" with 11; the others run on from 21, so index 1 gives 21 - 1 + 1 = 21 and
	// index 1989 gives 2009, the last number before the dynamic ones.
	int StaticKeywordNumber(int index)
	{
		return index == 0 ? TOKEN_ID : TOKEN_FIRST_KEYWORD - 1 + index;
	}

	// The registry's state. The lookup is built once and then only read, except by dynamic
	// registration, which the definition databases do on the main thread.
	struct SRegistry
	{
		CKeywordIndex lookup;
		std::atomic<bool> built { false };
		std::atomic<uint32_t> generation { 0 };
		int nextFree = 0;
		std::vector<std::string> dynamicTexts;
		std::vector<std::string> numberTexts;
		// Guards the build where the system interface has no named sections yet.
		std::mutex fallbackLock;
		// The words asked for before they were registered, each named in the log once.
		std::mutex unregisteredLock;
		std::vector<std::string> unregistered;
	};

	SRegistry& Registry()
	{
		static SRegistry registry;
		return registry;
	}

	void SetNumberText(SRegistry& registry, int number, std::string_view text)
	{
		if (registry.numberTexts.size() <= static_cast<size_t>(number))
			registry.numberTexts.resize(number + 1);
		registry.numberTexts[number].assign(text);
	}

	void RebuildNumberTexts(SRegistry& registry)
	{
		registry.numberTexts.assign(registry.nextFree, std::string());
		for (int i = 0; i < STATIC_KEYWORD_COUNT; ++i)
			SetNumberText(registry, StaticKeywordNumber(i), STATIC_KEYWORDS[i]);
		for (size_t i = 0; i < registry.dynamicTexts.size(); ++i)
			SetNumberText(registry, TOKEN_FIRST_DYNAMIC + static_cast<int>(i), registry.dynamicTexts[i]);
		const struct { int number; const char* text; } punctuation[] = {
			{ TOKEN_EQUALS, "=" }, { TOKEN_QUOTE, "\"" }, { TOKEN_OPEN_BRACE, "{" }, { TOKEN_CLOSE_BRACE, "}" },
			{ TOKEN_OPEN_PAREN, "(" }, { TOKEN_CLOSE_PAREN, ")" }, { TOKEN_COMMA, "," }, { TOKEN_COMMENT, "#" },
			{ TOKEN_NEWLINE, "\n" }, { TOKEN_TAB, "\t" }, { TOKEN_SPACE, " " },
		};
		for (const auto& p : punctuation)
			SetNumberText(registry, p.number, p.text);
	}
}

int GetStaticKeywordCount()
{
	return STATIC_KEYWORD_COUNT;
}

CToken GetStaticKeyword(int index)
{
	if (index < 0 || index >= STATIC_KEYWORD_COUNT)
		return CToken();
	return CToken(StaticKeywordNumber(index), STATIC_KEYWORDS[index]);
}

void BuildKeywordLookup()
{
	SRegistry& registry = Registry();
	int largest = 0;
	for (int i = 0; i < STATIC_KEYWORD_COUNT; ++i)
	{
		const int number = StaticKeywordNumber(i);
		registry.lookup.Insert(STATIC_KEYWORDS[i], number);
		largest = std::max(largest, number);
	}
	for (size_t i = 0; i < registry.dynamicTexts.size(); ++i)
		registry.lookup.Insert(registry.dynamicTexts[i], TOKEN_FIRST_DYNAMIC + static_cast<int>(i));
	// Has to be set before the call below, which sizes the text table by it.
	registry.nextFree = largest + 1 + static_cast<int>(registry.dynamicTexts.size());
	RebuildNumberTexts(registry);
	registry.generation.fetch_add(1, std::memory_order_release);
	// Set last and with release order: a thread that reads true with acquire order also sees the
	// filled lookup and texts.
	registry.built.store(true, std::memory_order_release);
}

void EnsureKeywordLookup()
{
	SRegistry& registry = Registry();
	if (registry.built.load(std::memory_order_acquire))
		return;
	std::unique_ptr<CCriticalSection> section(GetSystemInterface()->CreateCriticalSection("VANTOR_LEXER_MUTEX"));
	CCriticalSectionLock sectionLock(section.get());
	std::lock_guard<std::mutex> lock(registry.fallbackLock);
	// Another thread may have built the lookup while this one waited for the lock. The mutex
	// already orders this read, so relaxed is enough.
	if (!registry.built.load(std::memory_order_relaxed))
		BuildKeywordLookup();
}

bool IsKeywordLookupBuilt()
{
	return Registry().built.load(std::memory_order_acquire);
}

int FindKeyword(std::string_view word)
{
	return Registry().lookup.Find(word);
}

uint32_t GetKeywordGeneration()
{
	return Registry().generation.load(std::memory_order_acquire);
}

const std::atomic<uint32_t>& GetKeywordGenerationCounter()
{
	return Registry().generation;
}

int RegisterDynamicKeyword(std::string_view text, bool allowExisting)
{
	EnsureKeywordLookup();
	SRegistry& registry = Registry();
	const int found = registry.lookup.Find(text);
	if (found != 0)
	{
		if (!allowExisting)
		{
			CLog("lexer", __LINE__, LOG_VANTOR_ERROR)
				<< "Error on dynamic token: " << text << ", Check if not already used elsewhere." << std::endl;
		}
		return found;
	}
	// With 2009 as the last built-in number, the first dynamic keyword gets 2009 + 0 + 1 = 2010
	// and the next 2011. The position in dynamicTexts thus gives the number, so entries must not
	// be reordered or removed singly.
	const int number = LAST_STATIC_NUMBER + static_cast<int>(registry.dynamicTexts.size()) + 1;
	registry.dynamicTexts.emplace_back(text.substr(0, MAX_DYNAMIC_TEXT));
	registry.lookup.Insert(text, number);
	// Raised after the insertion, so that a reader who remembers the word as unknown asks again.
	registry.generation.fetch_add(1, std::memory_order_release);
	SetNumberText(registry, number, registry.dynamicTexts.back());
	registry.nextFree = number + 1;
	return number;
}

int FindRegisteredKeyword(std::string_view text)
{
	SRegistry& registry = Registry();
	const int found = registry.lookup.Find(text);
	if (found != 0)
		return found;
	std::lock_guard<std::mutex> lock(registry.unregisteredLock);
	// The comparison is exact, so two spellings that differ in case are each logged once.
	if (std::find(registry.unregistered.begin(), registry.unregistered.end(), text) == registry.unregistered.end())
	{
		registry.unregistered.emplace_back(text);
		CLog("lexer", __LINE__, LOG_VANTOR_ERROR) << "Keyword used before it was registered: " << text << std::endl;
	}
	return 0;
}

int RegisterDynamicKeywordForward(std::string_view text, bool allowExisting)
{
	return RegisterDynamicKeyword(text, allowExisting);
}

// The reference points into the registry's table, which a later registration may move and a reset
// empties; copy the text to keep it longer.
const std::string& GetKeywordText(int number)
{
	static const std::string empty;
	EnsureKeywordLookup();
	const SRegistry& registry = Registry();
	if (number < 0 || static_cast<size_t>(number) >= registry.numberTexts.size())
		return empty;
	return registry.numberTexts[number];
}

int GetNextFreeKeywordNumber()
{
	return Registry().nextFree;
}

void ResetKeywordRegistry()
{
	SRegistry& registry = Registry();
	std::lock_guard<std::mutex> lock(registry.fallbackLock);
	registry.dynamicTexts.clear();
	registry.lookup.Clear();
	registry.numberTexts.clear();
	// Remembered lookups go stale here, and clearing the built flag makes the next
	// EnsureKeywordLookup start over, with dynamic numbers again from 2010.
	registry.generation.fetch_add(1, std::memory_order_release);
	registry.built.store(false, std::memory_order_release);
	std::lock_guard<std::mutex> unregisteredLock(registry.unregisteredLock);
	registry.unregistered.clear();
}
