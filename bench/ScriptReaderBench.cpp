// Reading speed of the data language: a generated data file of about 20 MB in the shape of province
// history goes through the text tokenizer alone and through the script reader into objects; a generated
// saved game of about 20 MB goes through the script reader into objects, side by side with RapidJSON's
// DOM parse of the same content written as JSON. The reader must reach RapidJSON's
// throughput on that content; the program prints the ratio at the end.

#include "SaveLikeObjects.h"
#include "SaveLikeText.h"
#include "core/ByteBuffer.h"
#include "core/MemoryFile.h"
#include "script/Persistent.h"
#include "script/ScriptReader.h"
#include "script/TextLexer.h"

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <chrono>
#include <malloc.h>
#include <cstdio>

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

namespace
{
	const CSaveLikeText& SaveLike()
	{
		static const CSaveLikeText text(TARGET_SIZE);
		return text;
	}

	// The fastest run of each side of the comparison: other work on the machine only ever slows a run
	// down, so the fastest runs compare the readers themselves.
	struct SSide
	{
		double fastest = 0.0;
		int64_t runs = 0;

		double PerRun() const { return fastest; }
	};
	SSide g_ScriptSide;
	SSide g_JsonSide;

	template<class F>
	void Timed(SSide& side, F&& run)
	{
		const auto start = std::chrono::steady_clock::now();
		run();
		const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
		side.fastest = side.runs == 0 ? seconds : std::min(side.fastest, seconds);
		++side.runs;
	}

	// The content is the same on both sides: statements per second compare them; bytes per second
	// are each side's own text.
	void SetThroughput(benchmark::State& state, size_t bytes)
	{
		state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
		state.SetItemsProcessed(static_cast<int64_t>(SaveLike().GetStatementCount()) * state.iterations());
	}

	void SaveLikeScriptReader(benchmark::State& state)
	{
		const std::string& text = SaveLike().GetScript();
		CByteBuffer bytes(text.data(), text.size());
		for (auto _ : state)
		{
			// The objects are made and filled in the measured time, and deleted outside it.
			auto game = std::make_unique<SaveLike::CGame>();
			Timed(g_ScriptSide, [&] {
				auto* file = new CMemoryFile(&bytes, false, FILE_TEXT, false);
				CScriptReader reader(new CTextLexer(file, true), "save", true);
				game->Read(reader);
				if (!reader.IsOk() || reader.IsStopped())
					state.SkipWithError("the saved game does not read");
			});
			state.PauseTiming();
			game.reset();
			state.ResumeTiming();
		}
		SetThroughput(state, text.size());
	}

	void SaveLikeRapidJsonDom(benchmark::State& state)
	{
		const std::string& text = SaveLike().GetJson();
		for (auto _ : state)
		{
			auto document = std::make_unique<rapidjson::Document>();
			Timed(g_JsonSide, [&] {
				document->Parse(text.c_str(), text.size());
				if (document->HasParseError())
					state.SkipWithError("the JSON text does not parse");
			});
			state.PauseTiming();
			document.reset();
			state.ResumeTiming();
		}
		SetThroughput(state, text.size());
	}
}

BENCHMARK(TextTokenizer)->Unit(benchmark::kMillisecond);
BENCHMARK(ScriptReader)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveLikeScriptReader)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveLikeRapidJsonDom)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
	// Memory a run frees stays with the process, so that no side pays the kernel for fresh pages in
	// every run (which side did depended on the order the benchmarks ran in).
	mallopt(M_MMAP_THRESHOLD, 1 << 30);
	mallopt(M_TRIM_THRESHOLD, -1);
	// Each side runs in several rounds taken in turns, so that both meet the same load of the machine.
	std::vector<char*> arguments(argv, argv + argc);
	char repetitions[] = "--benchmark_repetitions=4";
	char interleaving[] = "--benchmark_enable_random_interleaving=true";
	arguments.insert(arguments.begin() + 1, {repetitions, interleaving});
	argc = static_cast<int>(arguments.size());
	argv = arguments.data();
	benchmark::Initialize(&argc, argv);
	if (benchmark::ReportUnrecognizedArguments(argc, argv))
		return 1;
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
	if (g_ScriptSide.runs > 0 && g_JsonSide.runs > 0)
	{
		const double ratio = g_JsonSide.PerRun() / g_ScriptSide.PerRun();
		std::printf("Saved-game content, fastest runs: the script reader %.1f ms, RapidJSON %.1f ms: the reader reaches "
					"%.0f%% of RapidJSON's throughput (goal: 100%%)\n",
			g_ScriptSide.PerRun() * 1000.0, g_JsonSide.PerRun() * 1000.0, ratio * 100.0);
	}
	return 0;
}
