" Alertsmith for Vim and Neovim: edit the MsgBox call under the cursor in
" Alertsmith's window, and get it back in place.
"
"   :AlertsmithEdit          the call on the cursor's line, with the lines that
"                            continue it (" _") before and after
"   :'<,'>AlertsmithEdit     the lines given (a call in them, or none: then the
"                            new call goes on a line after them)
"
" Only the text reaches the buffer: what the program says on standard error
" is shown as a message (kept in :messages), never put in place of the code.
" The window closed without Copy Code leaves the buffer as it was; the edit
" is one undo step.
"
" The program is started with its arguments as a list, not through 'shell':
" whatever shell the user has (fish, PowerShell, ...) and whatever the options
" hold, nothing is read as shell syntax.
"
"   let g:alertsmith_program = '/path/to/alertsmith'   (default: alertsmith)
"   let g:alertsmith_options = ['--style', 'constants'] (default: none)

if exists('g:loaded_alertsmith')
  finish
endif
let g:loaded_alertsmith = 1

" The status of an edit closed without Copy Code.
let s:cancelled = 3

function! s:Continued(lnum) abort
  return getline(a:lnum) =~# '\(^\|\s\)_\s*$'
endfunction

" The first and last line of the statement on line `lnum`.
function! s:CallLines(lnum) abort
  let first = a:lnum
  while first > 1 && s:Continued(first - 1)
    let first -= 1
  endwhile
  let last = a:lnum
  while last < line('$') && s:Continued(last)
    let last += 1
  endwhile
  return [first, last]
endfunction

function! s:Replace(first, last, lines) abort
  let old = a:last - a:first + 1
  if len(a:lines) >= old
    call setline(a:first, a:lines[: old - 1])
    if len(a:lines) > old
      call append(a:last, a:lines[old :])
    endif
  else
    call setline(a:first, a:lines)
    silent execute (a:first + len(a:lines)) . ',' . a:last . 'delete _'
  endif
endfunction

" Neovim: a job over pipes, waited for. Returns [status, output lines, error
" lines]; the status is -2 when the wait was interrupted (Ctrl-C).
function! s:RunNeovim(command, lines) abort
  let got = {'out': [''], 'err': ['']}
  let job = jobstart(a:command, {'stdout_buffered': v:true, 'stderr_buffered': v:true,
        \ 'on_stdout': {j, data, e -> extend(got, {'out': data})},
        \ 'on_stderr': {j, data, e -> extend(got, {'err': data})}})
  if job <= 0
    return [-1, [], []]
  endif
  call chansend(job, a:lines + [''])
  call chanclose(job, 'stdin')
  let status = jobwait([job])[0]
  if status == -2
    call jobstop(job)
  endif
  return [status, got.out, got.err]
endfunction

" Vim: a job whose standard streams are files of its own, waited for.
function! s:RunVim(command, lines) abort
  let [given, out, err] = [tempname(), tempname(), tempname()]
  try
    call writefile(a:lines, given)
    let job = job_start(a:command, {'in_io': 'file', 'in_name': given,
          \ 'out_io': 'file', 'out_name': out, 'err_io': 'file', 'err_name': err})
    if job_status(job) ==# 'fail'
      return [-1, [], []]
    endif
    try
      while job_status(job) ==# 'run'
        sleep 20m
      endwhile
    catch /^Vim:Interrupt$/
      call job_stop(job)
      return [-2, [], []]
    endtry
    let info = job_info(job)
    " Ended by a signal: no status of its own.
    let status = info.termsig !=# '' ? -3 : info.exitval
    let Read = {name -> filereadable(name) ? readfile(name, 'b') : ['']}
    return [status, Read(out), Read(err)]
  finally
    for name in [given, out, err]
      call delete(name)
    endfor
  endtry
endfunction

" What the program said, as one line, its line number counted in the buffer
" (the program counts in the text it was given, which starts at `first`).
function! s:Said(errors, first) abort
  let said = join(filter(copy(a:errors), 'v:val !=# ""'), ' ')
  return substitute(said, '^Not understood at line \zs\d\+',
        \ '\=submatch(0) + a:first - 1', '')
endfunction

function! s:Error(text) abort
  echohl ErrorMsg
  echomsg 'Alertsmith: ' . a:text
  echohl None
endfunction

function! s:Edit(range, line1, line2) abort
  let [first, last] = a:range > 0 ? [a:line1, a:line2] : s:CallLines(line('.'))
  let program = get(g:, 'alertsmith_program', 'alertsmith')
  let options = get(g:, 'alertsmith_options', [])
  if !executable(program)
    call s:Error(program . ' was not found; set g:alertsmith_program to the program')
    return
  endif
  let command = [program, '--edit'] + options
  let lines = getline(first, last)
  let [status, output, errors] = has('nvim') ? s:RunNeovim(command, lines)
        \ : s:RunVim(command, lines)
  if status == 0
    if len(output) > 1 && output[-1] ==# ''
      call remove(output, -1)
    endif
    call s:Replace(first, last, output)
  elseif status == s:cancelled
    echomsg 'Alertsmith: edit cancelled, nothing changed'
  elseif status == -2
    call s:Error('interrupted, nothing changed')
  elseif status == -1
    call s:Error(program . ' could not be started')
  elseif status == -3
    call s:Error(program . ' ended unexpectedly, nothing changed')
  else
    let said = s:Said(errors, first)
    call s:Error(said !=# '' ? said : 'failed with status ' . status)
  endif
endfunction

command! -range -bar AlertsmithEdit call s:Edit(<range>, <line1>, <line2>)
