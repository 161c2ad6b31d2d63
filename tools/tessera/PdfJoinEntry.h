// The entry point of the PDF-joining module, as the module that loads it
// calls it: C types only, and nothing thrown across it.
#pragma once

#include <cstddef>

extern "C" {

// Receives the joined document, or (bytes null) the message saying why there is none.
typedef void (*TesseraJoinedPdf)(void* context, const unsigned char* bytes, std::size_t size,
                                 const char* error);

// Joins the pages of the count PDF files at inputs, in order, and hands the
// result to deliver exactly once. 1 when joined, 0 when not.
int tessera_join_pdfs(const char* const* inputs, int count, TesseraJoinedPdf deliver, void* context);

typedef int (*TesseraJoinPdfs)(const char* const* inputs, int count, TesseraJoinedPdf deliver, void* context);
}
