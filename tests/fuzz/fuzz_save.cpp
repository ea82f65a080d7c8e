// libFuzzer target for the save-file reader: the generic MS-NRBF reader and the GameData mapping
// on top of it. Besides surviving any input (the sanitizers watch memory and undefined behaviour),
// whatever is accepted must write back into a stream that reads again and writes the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/NrbfReader.h"
#include "engine/platform/NrbfWriter.h"
#include "game/core/GameDataFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);

    auto graph = engine::nrbf::Read(bytes);
    if (graph.ok()) {
        std::string once = engine::nrbf::Write(graph.graph);
        auto again = engine::nrbf::Read(once);
        if (!again.ok() || engine::nrbf::Write(again.graph) != once) std::abort();
    }

    auto record = GameDataFile::Read(bytes);
    if (record.data) {
        std::string once = GameDataFile::Write(*record.data);
        auto again = GameDataFile::Read(once);
        if (!again.data || GameDataFile::Write(*again.data) != once) std::abort();
    }
    return 0;
}
