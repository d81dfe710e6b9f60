#pragma once
// Where this build keeps the program, its data and the source tree. The
// paths are defined in a file the build generates (build_paths.cpp in the
// build folder), so the tests' own objects do not change with the folder a
// tree is built in.

namespace tolvan::test {
const char* ProgramDir();         // the program and its content (city5.dat, pictures, help)
const char* SourceDir();          // the source tree
const char* ProgramBinary();      // the built tolvan5
const char* RecordsWorkerBinary();  // the shared-records worker
}  // namespace tolvan::test

#define TOLVAN_PROGRAM_DIR (::tolvan::test::ProgramDir())
#define TOLVAN_SOURCE_DIR (::tolvan::test::SourceDir())
#define TOLVAN_BINARY (::tolvan::test::ProgramBinary())
#define TOLVAN_RECORDS_WORKER (::tolvan::test::RecordsWorkerBinary())
