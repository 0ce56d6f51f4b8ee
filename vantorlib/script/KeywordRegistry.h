// The registry of keywords: the fixed built-in keywords, the names the definition databases add while
// they load, and the lookups between a keyword's text and its token number.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

class CToken;

int GetStaticKeywordCount();
// Entry index of the built-in table: "id" (11) first, then the keywords from 21 on.
CToken GetStaticKeyword(int index);

// Builds the lookup from the built-in and already registered keywords. Tokenizers call
// EnsureKeywordLookup, which builds it once under the lexer lock.
void BuildKeywordLookup();
void EnsureKeywordLookup();
bool IsKeywordLookupBuilt();

// The number of the keyword the word spells, ignoring the case of ASCII letters; 0 when none.
int FindKeyword(std::string_view word);
// Changes whenever a word becomes a keyword or the keywords are forgotten: what a reader remembers of
// earlier lookups holds while it stays the same.
uint32_t GetKeywordGeneration();
// The counter GetKeywordGeneration reads, for readers that look at it for every word; it lives as long
// as the program.
const std::atomic<uint32_t>& GetKeywordGenerationCounter();

// The number of the word, registered as a new keyword when it is not one yet. A known word is
// reported as a duplicate unless allowExisting is set.
int RegisterDynamicKeyword(std::string_view text, bool allowExisting);
// The number of a word the program registers itself, before anything that runs on worker threads asks for it (the
// words a saved game is written with beyond the built-in ones). Never inserts, so any thread may ask: a word not
// registered is a fault of the program, named in the log the first time, and gives 0.
int FindRegisteredKeyword(std::string_view text);
int RegisterDynamicKeywordForward(std::string_view text, bool allowExisting);

// The text of a keyword or punctuation number; empty for value kinds and unknown numbers. Builds
// the lookup when no tokenizer has yet.
const std::string& GetKeywordText(int number);
// The first number that is not yet a keyword.
int GetNextFreeKeywordNumber();

// Forgets the dynamic keywords and the lookup; the next tokenizer builds it again.
void ResetKeywordRegistry();
