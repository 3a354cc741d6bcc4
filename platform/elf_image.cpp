/*
 * Reads the headers, sections and symbols of a 64-bit little-endian shared object straight from
 * its bytes. Problem() must run first: it fills m_header and checks both header tables, and the
 * other methods index those tables relying on that. Contents of sections are checked later, by the
 * method that reads them. Structures are copied out with memcpy because the image bytes need not
 * be aligned for them. The image is only viewed, so its bytes must outlive this object and the
 * names it hands out.
 */
#include "platform/elf_image.h"

#include <cstring>

namespace kx {

namespace {

#if defined(__x86_64__)
constexpr uint16_t HostMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr uint16_t HostMachine = EM_AARCH64;
#else
constexpr uint16_t HostMachine = EM_NONE;  // not checked before mapping
#endif

}  // namespace

// A short image would map without complaint and fault when an absent page is touched.
std::string ElfImage::Problem() {
    if (m_image.empty()) return "the image is empty";
    if (m_image.size() < sizeof m_header) return "the image is not a shared object";
    std::memcpy(&m_header, m_image.data(), sizeof m_header);
    if (std::memcmp(m_header.e_ident, ELFMAG, SELFMAG) != 0) return "the image is not a shared object";
    if (m_header.e_ident[EI_CLASS] != ELFCLASS64 || m_header.e_ident[EI_DATA] != ELFDATA2LSB ||
        m_header.e_type != ET_DYN || (HostMachine != EM_NONE && m_header.e_machine != HostMachine)) {
        return "the image is not a shared object for this host";
    }
    // SectionHeader and SegmentHeader step by the size of the structs, so a table with another
    // entry size would be misread. The name table's index matters only when there are sections.
    if (m_header.e_phentsize != sizeof(Elf64_Phdr) || m_header.e_shentsize != sizeof(Elf64_Shdr) ||
        !Within(m_header.e_phoff, uint64_t{m_header.e_phnum} * sizeof(Elf64_Phdr)) ||
        !Within(m_header.e_shoff, uint64_t{m_header.e_shnum} * sizeof(Elf64_Shdr)) ||
        (m_header.e_shnum > 0 && m_header.e_shstrndx >= m_header.e_shnum)) {
        return "the image is truncated";
    }
    for (uint16_t i = 0; i < m_header.e_phnum; ++i) {
        const Elf64_Phdr segment = SegmentHeader(i);
        // Only the bytes stored in the file count; a segment may be larger in memory, where the
        // rest is filled with zeros.
        if (!Within(segment.p_offset, segment.p_filesz)) return "the image is truncated";
    }
    return {};
}

// The first section with the name decides, even if its bytes can't be read. The result is a copy,
// so it doesn't depend on the image afterwards.
std::optional<std::string> ElfImage::Section(std::string_view wanted) const {
    if (!HasSections()) return std::nullopt;
    const Elf64_Shdr names = SectionHeader(m_header.e_shstrndx);
    if (!Within(names.sh_offset, names.sh_size)) return std::nullopt;
    for (uint16_t i = 0; i < m_header.e_shnum; ++i) {
        const Elf64_Shdr section = SectionHeader(i);
        if (StringAt(names, section.sh_name) != wanted) continue;
        // A NOBITS section has a size but no bytes in the file.
        if (section.sh_type == SHT_NOBITS || !Within(section.sh_offset, section.sh_size)) return std::nullopt;
        std::string bytes(reinterpret_cast<const char*>(m_image.data() + section.sh_offset), section.sh_size);
        while (!bytes.empty() && bytes.back() == '\0') bytes.pop_back();
        return bytes;
    }
    return std::nullopt;
}

// An image that has sections but no dynamic symbol table exports nothing, so it gets the "no entry
// point" text.
std::string ElfImage::ExportProblem(std::string_view symbol) const {
    if (!HasSections()) return {};
    bool exported = false;
    const std::string problem = VisitSymbols(true, [&](const Symbol& s) {
        if (s.name != symbol) return;
        const unsigned type = ELF64_ST_TYPE(s.entry.st_info), binding = ELF64_ST_BIND(s.entry.st_info);
        const unsigned visibility = ELF64_ST_VISIBILITY(s.entry.st_other);
        // Accumulates, because one name can occur in several entries once version suffixes are
        // cut. An undefined entry is an import, and hidden or local symbols can't be found by the
        // dynamic loader.
        exported |= s.entry.st_shndx != SHN_UNDEF && (type == STT_FUNC || type == STT_GNU_IFUNC) &&
                    (binding == STB_GLOBAL || binding == STB_WEAK) &&
                    (visibility == STV_DEFAULT || visibility == STV_PROTECTED);
    });
    if (!problem.empty()) return problem;
    return exported ? std::string() : "has no entry point " + std::string(symbol);
}

// Reads the first table of the wanted type and stops there.
std::string ElfImage::VisitSymbols(bool dynamic, const SymbolVisitor& visit) const {
    if (!HasSections()) return {};
    const uint32_t wanted = dynamic ? SHT_DYNSYM : SHT_SYMTAB;
    const std::string malformed = dynamic ? "its dynamic symbol table is malformed" : "its symbol table is malformed";
    for (uint16_t i = 0; i < m_header.e_shnum; ++i) {
        const Elf64_Shdr table = SectionHeader(i);
        if (table.sh_type != wanted) continue;
        // The link is checked here, before it is narrowed to 16 bits to fetch the string table.
        if (table.sh_entsize != sizeof(Elf64_Sym) || table.sh_link >= m_header.e_shnum) return malformed;
        const Elf64_Shdr names = SectionHeader(static_cast<uint16_t>(table.sh_link));
        if (names.sh_type != SHT_STRTAB) return malformed;
        if (!Within(table.sh_offset, table.sh_size) || !Within(names.sh_offset, names.sh_size)) {
            return "the image is truncated";
        }
        // A partial entry at the end is left out: with 24-byte entries, a size of 50 gives the
        // entries at 0 and 24.
        for (uint64_t at = 0; at + sizeof(Elf64_Sym) <= table.sh_size; at += sizeof(Elf64_Sym)) {
            Elf64_Sym entry;
            std::memcpy(&entry, m_image.data() + table.sh_offset + at, sizeof entry);
            std::string_view name = StringAt(names, entry.st_name);
            // "open@@V1" becomes "open"; without an '@' find gives npos and the whole name stays.
            name = name.substr(0, name.find('@'));
            // The symbol refers to the local entry, so a visitor must copy the entry if it needs
            // it after returning.
            if (!name.empty()) visit(Symbol{name, entry});
        }
        return {};
    }
    return {};
}

bool ElfImage::DefinesMutableData(const Elf64_Sym& entry) const {
    const unsigned type = ELF64_ST_TYPE(entry.st_info);
    // Undefined entries are imports, and absolute ones are plain values with no storage in a
    // section.
    if (entry.st_shndx == SHN_UNDEF || entry.st_shndx == SHN_ABS) return false;
    if (type == STT_TLS) return true;
    if (type != STT_OBJECT && type != STT_COMMON) return false;
    // Has to come before the bounds check, since SHN_COMMON is a reserved index and not a real
    // section.
    if (entry.st_shndx == SHN_COMMON) return true;
    if (entry.st_shndx >= m_header.e_shnum) return false;  // reserved indexes hold no loaded data
    if ((SectionHeader(entry.st_shndx).sh_flags & SHF_WRITE) == 0) return false;
    // Data that relocation fills in, such as vtables, lies in sections flagged writable, so the
    // flag alone would count it as mutable.
    return !InReadOnlyAfterRelocation(entry.st_value);
}

// Without section headers the loop has nothing to visit and the list is empty. Only the first
// dynamic section is read.
std::vector<std::string> ElfImage::NeededLibraries() const {
    std::vector<std::string> needed;
    for (uint16_t i = 0; i < m_header.e_shnum; ++i) {
        const Elf64_Shdr dynamic = SectionHeader(i);
        if (dynamic.sh_type != SHT_DYNAMIC) continue;
        if (dynamic.sh_link >= m_header.e_shnum || !Within(dynamic.sh_offset, dynamic.sh_size)) return needed;
        const Elf64_Shdr names = SectionHeader(static_cast<uint16_t>(dynamic.sh_link));
        for (uint64_t at = 0; at + sizeof(Elf64_Dyn) <= dynamic.sh_size; at += sizeof(Elf64_Dyn)) {
            Elf64_Dyn entry;
            std::memcpy(&entry, m_image.data() + dynamic.sh_offset + at, sizeof entry);
            // DT_NULL ends the list; entries behind it are padding.
            if (entry.d_tag == DT_NULL) break;
            if (entry.d_tag != DT_NEEDED) continue;
            // The value is an offset into the linked string table; a name that can't be read is
            // skipped.
            if (auto name = StringAt(names, entry.d_un.d_val); !name.empty()) needed.emplace_back(name);
        }
        return needed;
    }
    return needed;
}

// The index is not checked here: callers keep it below e_shnum, for which Problem() has checked
// the table's extent.
Elf64_Shdr ElfImage::SectionHeader(uint16_t index) const {
    Elf64_Shdr header;
    std::memcpy(&header, m_image.data() + m_header.e_shoff + index * sizeof header, sizeof header);
    return header;
}

Elf64_Phdr ElfImage::SegmentHeader(uint16_t index) const {
    Elf64_Phdr header;
    std::memcpy(&header, m_image.data() + m_header.e_phoff + index * sizeof header, sizeof header);
    return header;
}

// The zero-terminated string at offset in a string table; empty when it lies outside the image.
std::string_view ElfImage::StringAt(const Elf64_Shdr& table, uint64_t offset) const {
    if (!Within(table.sh_offset, table.sh_size) || offset >= table.sh_size) return {};
    const char* text = reinterpret_cast<const char*>(m_image.data() + table.sh_offset + offset);
    // The search stops at the table's end, so a last string without its zero is cut there.
    return {text, strnlen(text, table.sh_size - offset)};
}

bool ElfImage::InReadOnlyAfterRelocation(uint64_t address) const {
    for (uint16_t i = 0; i < m_header.e_phnum; ++i) {
        const Elf64_Phdr segment = SegmentHeader(i);
        // Comparing the distance from the start avoids an overflowing sum. A range at 0x3000 of
        // size 0x1000 holds 0x3fff but not 0x4000.
        if (segment.p_type == PT_GNU_RELRO && address >= segment.p_vaddr && address - segment.p_vaddr < segment.p_memsz) {
            return true;
        }
    }
    return false;
}

}  // namespace kx
