// Reading speed of the data language: a generated data file of about 20 MB in the shape of province
// history goes through the text tokenizer alone and through the script reader into objects.

#include "core/ByteBuffer.h"
#include "core/MemoryFile.h"
#include "script/Persistent.h"
#include "script/ScriptReader.h"
#include "script/TextLexer.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace
{
	constexpr size_t TARGET_SIZE = 20 * 1024 * 1024;

	// A fixed pseudo-random sequence, so every run reads the same file.
	class CSequence
	{
	public:
		uint32_t Next(uint32_t range)
		{
			m_State = m_State * 1664525u + 1013904223u;
			return (m_State >> 8) % range;
		}

	private:
		uint32_t m_State = 12345;
	};

	std::string Tag(CSequence& sequence)
	{
		std::string tag;
		for (int i = 0; i < 3; ++i)
			tag += static_cast<char>('A' + sequence.Next(26));
		return tag;
	}

	// Appends the pieces in order.
	void Append(std::string& text, std::initializer_list<std::string_view> pieces)
	{
		for (std::string_view piece : pieces)
			text.append(piece);
	}

	void AppendProvince(std::string& text, int number, CSequence& sequence)
	{
		static const char* const cultures[] = { "swedish", "danish", "norwegian", "finnish", "saxon", "polish" };
		const std::string owner = Tag(sequence);
		const std::string id = std::to_string(number);
		Append(text, { "# history of province ", id, "\nprovince_", id, " = {\n" });
		Append(text, { "\towner = ", owner, "\n\tcontroller = ", owner, "\n\tadd_core = ", owner, "\n" });
		Append(text, { "\tculture = ", cultures[sequence.Next(6)], "\n" });
		Append(text, { "\tbase_tax = ", std::to_string(sequence.Next(20)), ".", std::to_string(sequence.Next(1000)), "\n" });
		Append(text, { "\tmanpower = ", std::to_string(sequence.Next(10)), "\n" });
		Append(text, { "\tcitysize = ", std::to_string(1000 + sequence.Next(50000)), "\n" });
		Append(text, { "\thre = ", sequence.Next(2) ? "yes" : "no", "\n" });
		Append(text, { "\tname = \"Province ", id, " of ", owner, "\"\n" });
		text += "\tbuildings = { ";
		for (uint32_t i = 0, count = sequence.Next(8); i < count; ++i)
			Append(text, { std::to_string(sequence.Next(100)), " " });
		text += "}\n";
		for (uint32_t i = 0, events = 1 + sequence.Next(4); i < events; ++i)
		{
			Append(text, { "\t", std::to_string(1399 + sequence.Next(400)), ".", std::to_string(1 + sequence.Next(12)), ".",
			               std::to_string(1 + sequence.Next(28)), " = {\n" });
			const std::string newOwner = Tag(sequence);
			Append(text, { "\t\towner = ", newOwner, "\n\t\tcontroller = ", newOwner, "\n" });
			Append(text, { "\t\trevolt_risk = ", std::to_string(sequence.Next(10)), ".5 ; unrest after the war\n" });
			text += "\t}\n";
		}
		text += "}\n";
	}

	// Writes the data file into the build folder once and returns its path.
	const std::string& DataFile()
	{
		static const std::string path = [] {
			std::string text;
			CSequence sequence;
			for (int number = 1; text.size() < TARGET_SIZE; ++number)
				AppendProvince(text, number, sequence);
			const std::string name = std::string(TALVORA_BINARY_DIR) + "/bench_province_history.txt";
			std::ofstream(name, std::ios::binary) << text;
			return name;
		}();
		return path;
	}

	std::unique_ptr<CTextLexer> OpenLexer(const std::string& path)
	{
		std::ifstream file(path, std::ios::binary | std::ios::ate);
		std::vector<uint8_t> bytes(static_cast<size_t>(file.tellg()));
		file.seekg(0);
		file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
		auto memory = new CMemoryFile(new CByteBuffer(std::move(bytes)), false, FILE_TEXT, true);
		memory->SetName(path);
		return std::make_unique<CTextLexer>(memory, true);
	}

	// Keeps every statement: a value, or a block read as a child of the same kind.
	class CGenericBlock : public CPersistent
	{
	public:
		std::vector<std::pair<int, std::string>> values;
		std::vector<std::unique_ptr<CGenericBlock>> children;

		void ReadMember(CScriptReader& reader, int keyword) override
		{
			if (reader.GetValue().type == TOKEN_OPEN_BRACE)
			{
				children.push_back(std::make_unique<CGenericBlock>());
				reader.ReadObject(*children.back());
				return;
			}
			values.emplace_back(keyword, reader.GetValue().text);
		}
	};

	void TextTokenizer(benchmark::State& state)
	{
		const std::string& path = DataFile();
		size_t bytes = 0;
		for (auto _ : state)
		{
			auto lexer = OpenLexer(path);
			size_t tokens = 0;
			while (lexer->Next())
				++tokens;
			benchmark::DoNotOptimize(tokens);
			bytes += lexer->GetFile()->GetLength();
		}
		state.SetBytesProcessed(static_cast<int64_t>(bytes));
	}

	void ScriptReader(benchmark::State& state)
	{
		const std::string& path = DataFile();
		size_t bytes = 0;
		for (auto _ : state)
		{
			auto lexer = OpenLexer(path);
			bytes += lexer->GetFile()->GetLength();
			CScriptReader reader(lexer.release(), path, true);
			CGenericBlock root;
			root.Read(reader);
			benchmark::DoNotOptimize(root.children.size());
		}
		state.SetBytesProcessed(static_cast<int64_t>(bytes));
	}
}

BENCHMARK(TextTokenizer)->Unit(benchmark::kMillisecond);
BENCHMARK(ScriptReader)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
